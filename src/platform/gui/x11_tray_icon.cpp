/*
 * Docks an icon window in the X11 system tray over XEmbed, on Qt's own connection, and draws it
 * with XRender instead of Qt's painting. Dock finds the tray's owner, visual and picture formats,
 * creates and labels the window, uploads the pictures and sends the dock request, then syncs so
 * that X11IconAnimation can open its own connection and find the window by its pid. A frame is one
 * composite from pictures_ into windowPicture_; pictures_ holds one picture per frame from kRest
 * on, and Draw reads it at frame_ + 1. The native event filter handles the window's resizes,
 * exposes, clicks and pointer moves; a resize stops the animation thread, uploads again and
 * restarts it.
 */
#include "platform/gui/x11_tray_icon.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QStyleHints>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "gui/icons.h"
#include "platform/gui/tray_balloon.h"

namespace kestrova {

namespace {

constexpr std::uint32_t kDockRequest = 0;  // SYSTEM_TRAY_REQUEST_DOCK
// The flags word of _XEMBED_INFO; this bit asks the embedder to map the window.
constexpr std::uint32_t kXEmbedMapped = 1;
// The window is created and the pictures uploaded at this size, before the tray sends the size it
// gives through ConfigureNotify.
constexpr int kFirstSize = 22;
constexpr std::uint32_t kMinSizeHint = 1 << 4;  // PMinSize of WM_NORMAL_HINTS

// Waits until the server has handled every request sent on `c` so far.
void Sync(xcb_connection_t* c) {
    // A round trip: the server answers requests in order, so this reply comes only after every
    // earlier request is handled. The reply itself is only freed.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Null without a QGuiApplication or when Qt's platform is not X11.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Every intern request is sent before any reply is read, so N atoms cost one wait rather than N. A
// name whose reply fails gives XCB_NONE.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* c, const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : XCB_NONE;
        free(reply);
    }
    return atoms;
}

// The screen whose root is `root`, and the depth of its visual `visual` (0 when unknown).
const xcb_screen_t* ScreenOf(xcb_connection_t* c, xcb_window_t root, xcb_visualid_t visual,
                             std::uint8_t* depth) {
    *depth = 0;
    // Only the screen with this root is searched. `depth` stays 0 when the visual is not among its
    // visuals, as for XCB_NONE.
    for (auto s = xcb_setup_roots_iterator(xcb_get_setup(c)); s.rem; xcb_screen_next(&s)) {
        if (s.data->root != root) continue;
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual) *depth = d.data->depth;
        }
        return s.data;
    }
    return nullptr;
}

}  // namespace

X11TrayIcon::X11TrayIcon(xcb_connection_t* c, TrayIconEvents events)
    : c_(c), events_(std::move(events)) {}

std::unique_ptr<X11TrayIcon> X11TrayIcon::Dock(std::uint32_t root, std::uint32_t trayAtom,
                                               TrayIconEvents events) {
    xcb_connection_t* c = X11Connection();
    const xcb_query_extension_reply_t* render =
        c ? xcb_get_extension_data(c, &xcb_render_id) : nullptr;
    // Pictures need the RENDER extension; without it, or without Qt's connection, there is no
    // icon.
    if (!render || !render->present) return nullptr;
    const auto atoms = Atoms<4>(
        c, {"_NET_SYSTEM_TRAY_OPCODE", "_NET_SYSTEM_TRAY_VISUAL", "_XEMBED_INFO", "_NET_WM_PID"});
    const auto [opcode, trayVisual, xembedInfo, wmPid] = atoms;

    // Asked once, when the icon is made: the tray, its visual and XRender's formats.
    const auto ownerCookie = xcb_get_selection_owner(c, trayAtom);
    // Both requests are sent before either reply is waited for.
    const auto formatsCookie = xcb_render_query_pict_formats(c);
    xcb_get_selection_owner_reply_t* ownerReply =
        xcb_get_selection_owner_reply(c, ownerCookie, nullptr);
    const xcb_window_t tray = ownerReply ? ownerReply->owner : XCB_NONE;
    free(ownerReply);
    xcb_render_query_pict_formats_reply_t* formats =
        xcb_render_query_pict_formats_reply(c, formatsCookie, nullptr);
    // No tray owns the selection, or the formats did not come: no icon.
    if (tray == XCB_NONE || !formats) {
        free(formats);
        return nullptr;
    }
    xcb_visualid_t visual = XCB_NONE;
    // The tray's _NET_SYSTEM_TRAY_VISUAL; `visual` stays XCB_NONE when it is missing or not one
    // 32-bit value.
    if (xcb_get_property_reply_t* property = xcb_get_property_reply(
            c, xcb_get_property(c, 0, tray, trayVisual, XCB_ATOM_VISUALID, 0, 1), nullptr)) {
        if (xcb_get_property_value_length(property) == 4)
            std::memcpy(&visual, xcb_get_property_value(property), 4);
        free(property);
    }
    std::uint8_t depth = 0;
    const xcb_screen_t* screen = ScreenOf(c, root, visual, &depth);
    if (!screen) {
        free(formats);
        return nullptr;
    }

    std::unique_ptr<X11TrayIcon> icon(new X11TrayIcon(c, std::move(events)));
    // Only a 32-bit visual named by the tray gives an ARGB window; any other case uses the root
    // visual and a parent-relative background.
    icon->argbWindow_ = visual != XCB_NONE && depth == 32;
    if (!icon->argbWindow_) visual = screen->root_visual;
    // The picture formats: 32-bit ARGB for the frames, the window's own for the window.
    xcb_render_pictformat_t windowFormat = 0;
    for (auto f = xcb_render_query_pict_formats_formats_iterator(formats); f.rem;
         xcb_render_pictforminfo_next(&f)) {
        const xcb_render_directformat_t& d = f.data->direct;
        // The a8r8g8b8 direct format, the layout that Upload's premultiplied ARGB32 images have;
        // when several match, the last one listed wins.
        if (f.data->type == XCB_RENDER_PICT_TYPE_DIRECT && f.data->depth == 32 &&
            d.alpha_shift == 24 && d.alpha_mask == 0xff && d.red_shift == 16 &&
            d.green_shift == 8 && d.blue_shift == 0)
            icon->argbFormat_ = f.data->id;
    }
    // The window's format is whichever format XRender lists for the visual chosen above.
    for (auto s = xcb_render_query_pict_formats_screens_iterator(formats); s.rem;
         xcb_render_pictscreen_next(&s))
        for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem;
             xcb_render_pictdepth_next(&d))
            for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem;
                 xcb_render_pictvisual_next(&v))
                if (v.data->visual == visual) windowFormat = v.data->format;
    free(formats);
    if (icon->argbFormat_ == 0 || windowFormat == 0) return nullptr;

    xcb_window_t& window = icon->window_;
    window = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                               XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_POINTER_MOTION |
                               XCB_EVENT_MASK_LEAVE_WINDOW;
    // A visual other than the parent's needs its own colormap and an explicit border pixel; the
    // values follow the order of the mask's bits: background, border, events, colormap.
    if (icon->argbWindow_) {
        // A window of the tray's visual starts transparent and takes frames as they are.
        const xcb_colormap_t colormap = xcb_generate_id(c);
        xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap, root, visual);
        const std::uint32_t values[] = {0, 0, mask, colormap};
        xcb_create_window(
            c, 32, window, root, 0, 0, kFirstSize, kFirstSize, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            visual, XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
            values);
        xcb_free_colormap(c, colormap);
    } else {
        // The tray's background shows through; each frame is blended over it.
        const std::uint32_t values[] = {XCB_BACK_PIXMAP_PARENT_RELATIVE, mask};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, kFirstSize, kFirstSize, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                          XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
    }
    // Version 0, flags mapped.
    const std::uint32_t info[] = {0, kXEmbedMapped};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, xembedInfo, xembedInfo, 32, 2, info);
    // The size the tray should give: without it XEmbed trays give a pixel.
    std::uint32_t hints[18] = {};
    // In the WM_SIZE_HINTS layout, words 5 and 6 are the minimum width and height, and only the
    // PMinSize flag is set.
    hints[0] = kMinSizeHint;
    hints[5] = hints[6] = kFirstSize;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    // X11IconAnimation::Connect reads this property back to tell whether its connection reached
    // this server.
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, wmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    // WM_CLASS holds the instance and the class, each ending in a NUL, so the final NUL is sent
    // too; WM_NAME below is sent without its NUL.
    static const char kClass[] = "kestrova\0Kestrova";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof kClass, kClass);
    static const char kName[] = "Kestrova";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof kName - 1, kName);
    // The target that every frame is composited into, from either connection.
    icon->windowPicture_ = xcb_generate_id(c);
    xcb_render_create_picture(c, icon->windowPicture_, window, windowFormat, 0, nullptr);
    icon->width_ = icon->height_ = kFirstSize;
    // Pictures exist before docking, so the first Expose already has something to draw.
    icon->Upload(kFirstSize);

    // The tray's dock request: a timestamp, the opcode, then the window to embed.
    xcb_client_message_event_t dock{};
    dock.response_type = XCB_CLIENT_MESSAGE;
    dock.format = 32;
    dock.window = tray;
    dock.type = opcode;
    dock.data.data32[0] = XCB_CURRENT_TIME;
    dock.data.data32[1] = kDockRequest;
    dock.data.data32[2] = window;
    // With an empty event mask the event goes to the client that created the tray window.
    xcb_send_event(c, 0, tray, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&dock));
    // The window and its pid are the server's before the second connection looks for them.
    Sync(c);
    // May be null; Animate then returns false.
    icon->animation_ = X11IconAnimation::Connect(window, wmPid);
    // Events for the window arrive on Qt's connection, where its event mask was set.
    QCoreApplication::instance()->installNativeEventFilter(icon.get());
    return icon;
}

X11TrayIcon::~X11TrayIcon() {
    // Joined first: the thread composites into the picture and window freed below, and Stop
    // returns only after the server has handled its frames.
    animation_.reset();
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    QToolTip::hideText();
    DropPictures();
    xcb_render_free_picture(c_, windowPicture_);
    xcb_destroy_window(c_, window_);
    xcb_flush(c_);
}

void X11TrayIcon::DropPictures() {
    for (xcb_render_picture_t picture : pictures_) xcb_render_free_picture(c_, picture);
    for (xcb_pixmap_t pixmap : pixmaps_) xcb_free_pixmap(c_, pixmap);
    pictures_.clear();
    pixmaps_.clear();
}

// Callers stop the animation before this call, since the pictures it frees are the ones the thread
// draws.
void X11TrayIcon::Upload(int size) {
    DropPictures();
    size_ = size;
    xcb_gcontext_t gc = 0;
    for (int frame = kRest; frame < kTrayFrameCount; ++frame) {
        const QPixmap pixmap = frame == kRest ? DefIcon32().pixmap(size) : GlobeFrame(frame, size);
        QImage image = pixmap.toImage()
                           .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const xcb_pixmap_t serverPixmap = xcb_generate_id(c_);
        xcb_create_pixmap(c_, 32, serverPixmap, window_, static_cast<std::uint16_t>(size),
                          static_cast<std::uint16_t>(size));
        // One GC serves every pixmap, because all of them share the same depth and root.
        if (gc == 0) {
            gc = xcb_generate_id(c_);
            xcb_create_gc(c_, gc, serverPixmap, 0, nullptr);
        }
        // Little-endian ARGB32 is the byte order of X's 32-bit ZPixmap.
        xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, serverPixmap, gc,
                      static_cast<std::uint16_t>(size), static_cast<std::uint16_t>(size), 0, 0, 0,
                      32, static_cast<std::uint32_t>(image.sizeInBytes()), image.constBits());
        const xcb_render_picture_t picture = xcb_generate_id(c_);
        xcb_render_create_picture(c_, picture, serverPixmap, argbFormat_, 0, nullptr);
        pixmaps_.push_back(serverPixmap);
        pictures_.push_back(picture);
    }
    if (gc != 0) xcb_free_gc(c_, gc);
}

void X11TrayIcon::ShowFrame(int frame) {
    // Only one connection draws at a time: the thread is joined before this frame goes out.
    if (animation_) animation_->Stop();
    frame_ = frame;
    Draw();
    xcb_flush(c_);
}

bool X11TrayIcon::Animate(bool on) {
    if (!animation_) return false;
    if (on) {
        // A running animation is left as it is; a negative frame_ starts at frame 0.
        if (!animation_->Running()) StartAnimation(std::max(frame_, 0));
    } else {
        ShowFrame(kRest);
    }
    return true;
}

void X11TrayIcon::StartAnimation(int frame) {
    frame_ = frame;
    // The flush and sync make every picture Upload created known to the server before the other
    // connection names it.
    xcb_flush(c_);
    Sync(c_);
    // The thread gets the pictures without the first one, the rest picture, so its frame i is
    // pictures_[i + 1], the same picture Draw shows for frame_ i.
    animation_->Start(Placement(), {pictures_.begin() + 1, pictures_.end()}, frame);
}

X11IconPlacement X11TrayIcon::Placement() const {
    X11IconPlacement at;
    at.window = window_;
    at.target = windowPicture_;
    // Centred in the window the tray gave: width 24, height 22 and size 22 give x 1, y 0.
    at.x = static_cast<std::int16_t>((width_ - size_) / 2);
    at.y = static_cast<std::int16_t>((height_ - size_) / 2);
    at.side = static_cast<std::uint16_t>(size_);
    at.blend = !argbWindow_;
    return at;
}

void X11TrayIcon::Draw() {
    if (pictures_.empty()) return;
    DrawIconPicture(c_, Placement(), pictures_[static_cast<std::size_t>(frame_ + 1)]);
}

void X11TrayIcon::SetToolTip(const std::string& text) {
    toolTip_ = text;
    if (toolTip_.empty()) QToolTip::hideText();
}

void X11TrayIcon::ShowBalloon(const std::string& title, const std::string& text, int ms) {
    // Made on first use and placed at the pointer's last position over the icon.
    if (!balloon_) balloon_ = std::make_unique<TrayBalloon>();
    QToolTip::hideText();
    balloon_->Show(QString::fromStdString(title), QString::fromStdString(text), pointer_, ms);
}

bool X11TrayIcon::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking with 0x7F clears the bit that marks an event sent by SendEvent.
    switch (event->response_type & 0x7F) {
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (e->window != window_) return false;
            // The icon is square, on the window's shorter side and at least 1: a 30×24 window
            // gives 24, placed at x 3.
            const int size = std::max(1, std::min<int>(e->width, e->height));
            // A configure that changes no size, such as a move, needs nothing redrawn.
            if (size == size_ && e->width == width_ && e->height == height_) return true;
            // The frames stop while they are drawn anew at the size the tray gives, or placed
            // anew in the window; each frame after that is a copy.
            const int running = animation_ ? animation_->Stop() : -1;
            if (running >= 0) frame_ = running;
            width_ = e->width;
            height_ = e->height;
            if (size != size_) Upload(size);
            // A frame the thread drew at the old place after the resize would stay.
            xcb_clear_area(c_, 0, window_, 0, 0, 0, 0);
            if (running >= 0) {
                StartAnimation(running);
            } else {
                Draw();
                xcb_flush(c_);
            }
            return true;
        }
        case XCB_EXPOSE: {
            const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event);
            if (e->window != window_) return false;
            // More exposes follow in this series; only the last one draws.
            if (e->count != 0) return true;
            if (animation_ && animation_->Running()) {
                animation_->Redraw();
            } else {
                Draw();
                xcb_flush(c_);
            }
            return true;
        }
        case XCB_BUTTON_PRESS: {
            const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(event);
            if (e->event != window_) return false;
            const QPoint at(e->root_x, e->root_y);
            // Double-click by server time: with an interval of 400, presses at 1000 and 1300
            // activate, and lastPress_ is reset, so a third press starts a new pair. Unsigned
            // subtraction keeps the difference right across wraparound.
            if (e->detail == 1) {
                const auto interval = static_cast<std::uint32_t>(
                    QGuiApplication::styleHints()->mouseDoubleClickInterval());
                if (lastPress_ != 0 && e->time - lastPress_ <= interval) {
                    lastPress_ = 0;
                    // Run once the event is handled: it may show and raise windows.
                    QTimer::singleShot(0, this, [this] {
                        if (events_.activated) events_.activated();
                    });
                } else {
                    lastPress_ = e->time;
                }
            } else if (e->detail == 3) {
                QTimer::singleShot(0, this, [this, at] {
                    if (events_.menuAt) events_.menuAt(at.x(), at.y());
                });
            }
            return true;
        }
        case XCB_MOTION_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
            if (e->event != window_) return false;
            // The balloon is also shown at this point.
            pointer_ = QPoint(e->root_x, e->root_y);
            if (events_.pointerMoved) events_.pointerMoved(pointer_.x(), pointer_.y());
            if (!toolTip_.empty()) QToolTip::showText(pointer_, QString::fromStdString(toolTip_));
            return true;
        }
        case XCB_LEAVE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_leave_notify_event_t*>(event);
            if (e->event != window_) return false;
            QToolTip::hideText();
            return true;
        }
        default:
            // Events for other windows go on to Qt.
            return false;
    }
}

}  // namespace kestrova
