#include "platform/gui/x11_icon_animation.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "base/deadline_wait.h"

namespace kestrova {

namespace {

constexpr std::int64_t kFrameNs = 100'000'000;
// Nothing is asked of the server per frame, so only an error could come back on this
// connection; it is read off now and then, and at the end.
constexpr int kFramesBetweenDrains = 100;

void Sync(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace

void DrawIconPicture(xcb_connection_t* c, const X11IconPlacement& at,
                     xcb_render_picture_t picture) {
    if (at.blend) {
        // The tray's background again, then the frame over it.
        xcb_clear_area(c, 0, at.window, at.x, at.y, at.side, at.side);
        xcb_render_composite(c, XCB_RENDER_PICT_OP_OVER, picture, XCB_NONE, at.target, 0, 0, 0, 0,
                             at.x, at.y, at.side, at.side);
    } else {
        xcb_render_composite(c, XCB_RENDER_PICT_OP_SRC, picture, XCB_NONE, at.target, 0, 0, 0, 0,
                             at.x, at.y, at.side, at.side);
    }
}

std::unique_ptr<X11IconAnimation> X11IconAnimation::Connect(xcb_window_t window,
                                                            xcb_atom_t pidAtom) {
    // DISPLAY, as Qt's own connection was opened from it; the pid check below tells whether
    // this reached the same server.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    const xcb_render_query_version_cookie_t version = xcb_render_query_version(c, 0, 11);
    const xcb_get_property_cookie_t pid =
        xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::free(xcb_render_query_version_reply(c, version, nullptr));
    bool ours = false;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, pid, nullptr)) {
        std::uint32_t value = 0;
        if (xcb_get_property_value_length(reply) == 4) {
            std::memcpy(&value, xcb_get_property_value(reply), 4);
            ours = value == static_cast<std::uint32_t>(getpid());
        }
        std::free(reply);
    }
    if (!ours) {
        xcb_disconnect(c);
        return nullptr;
    }
    return std::unique_ptr<X11IconAnimation>(new X11IconAnimation(c));
}

X11IconAnimation::~X11IconAnimation() {
    Stop();
    xcb_disconnect(c_);
}

void X11IconAnimation::Start(const X11IconPlacement& at, std::vector<xcb_render_picture_t> frames,
                             int first) {
    Stop();
    if (frames.empty()) return;
    at_ = at;
    frames_ = std::move(frames);
    frame_ = first >= 0 && static_cast<std::size_t>(first) < frames_.size() ? first : 0;
    told_.store(kRedraw);  // the first frame at once
    thread_ = std::thread(&X11IconAnimation::Run, this);
}

int X11IconAnimation::Stop() {
    if (!thread_.joinable()) return -1;
    Tell(kStop);
    thread_.join();
    return frame_;
}

void X11IconAnimation::Redraw() {
    if (thread_.joinable()) Tell(kRedraw);
}

void X11IconAnimation::Tell(std::uint32_t what) {
    told_.fetch_or(what, std::memory_order_release);
    WakeWaiters(told_);
}

void X11IconAnimation::Run() {
    std::int64_t next = MonotonicNowNs();
    int drawn = 0;
    for (;;) {
        std::uint32_t told = told_.load(std::memory_order_acquire);
        if (told == 0) {
            WaitUntil(told_, 0, next);
            told = told_.load(std::memory_order_acquire);
        }
        if (told & kStop) break;
        const std::int64_t now = MonotonicNowNs();
        if (told & kRedraw) {
            told_.fetch_and(~kRedraw, std::memory_order_acq_rel);
            if (next <= now) next = now + kFrameNs;
        } else if (now >= next) {
            frame_ = (frame_ + 1) % static_cast<int>(frames_.size());
            next += kFrameNs;
            // Back from a suspend or a long stall: on from now, with no burst of frames.
            if (next <= now) next = now + kFrameNs;
        } else {
            continue;  // woken early with nothing to do
        }
        DrawIconPicture(c_, at_, frames_[static_cast<std::size_t>(frame_)]);
        xcb_flush(c_);
        if (xcb_connection_has_error(c_)) return;  // the server is gone
        if (++drawn % kFramesBetweenDrains == 0) DrainEvents();
    }
    // Every frame sent is handled before the caller frees what the frames name.
    Sync(c_);
    DrainEvents();
}

void X11IconAnimation::DrainEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) std::free(event);
}

}  // namespace kestrova
