#pragma once

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace kestrova {

// Where an icon's pictures go in its window, and how.
struct X11IconPlacement {
    xcb_window_t window = 0;
    xcb_render_picture_t target = 0;  // the window's own picture
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t side = 0;
    bool blend = true;  // over the tray's background shown anew; otherwise copied as it is
};

// One picture into the icon's window: one or two requests, no reply. Not flushed.
void DrawIconPicture(xcb_connection_t* c, const X11IconPlacement& at, xcb_render_picture_t picture);

// The icon's animation on a thread and an X connection of its own: between two frames it
// sleeps on an absolute clock (one futex wait, which Stop and Redraw cut short), and a frame is
// one picture drawn and a flush, so that the window thread and Qt's event loop do not wake for
// the animation at all.
//
// X resource ids are the server's, so the pictures and the window made on Qt's connection are
// drawn from this one. The order of the two connections is kept at the edges: whatever the
// frames name must be known to the server before Start (the caller syncs its connection), and
// Stop returns only once the server has handled every frame sent, so that the caller may free
// or redo what they name right after.
class X11IconAnimation {
public:
    // A connection to the display of `window`, checked by the window's _NET_WM_PID being ours;
    // null when there is none (the animation then stays on the window thread).
    static std::unique_ptr<X11IconAnimation> Connect(xcb_window_t window, xcb_atom_t pidAtom);
    ~X11IconAnimation();

    // Turns `frames` from `first` on, one every 100 ms, `first` drawn at once.
    void Start(const X11IconPlacement& at, std::vector<xcb_render_picture_t> frames, int first);
    // Returns the frame shown last, once nothing more will be drawn; -1 when not running.
    int Stop();
    bool Running() const { return thread_.joinable(); }
    // The window was exposed: the current frame again, now.
    void Redraw();

private:
    explicit X11IconAnimation(xcb_connection_t* c) : c_(c) {}
    void Run();
    void Tell(std::uint32_t what);
    void DrainEvents();

    static constexpr std::uint32_t kStop = 1;
    static constexpr std::uint32_t kRedraw = 2;

    xcb_connection_t* c_;
    std::thread thread_;
    std::atomic<std::uint32_t> told_{0};  // kStop and kRedraw; the futex the thread waits on
    // Set before the thread starts; the frame is the thread's until it is joined.
    X11IconPlacement at_;
    std::vector<xcb_render_picture_t> frames_;
    int frame_ = 0;
};

}  // namespace kestrova
