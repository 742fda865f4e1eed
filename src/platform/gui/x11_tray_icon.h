#pragma once

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <memory>
#include <string>
#include <vector>

#include "notification/tray_icon.h"
#include "platform/gui/x11_icon_animation.h"

namespace kestrova {

class TrayBalloon;

// The icon in an X11 system tray (XEmbed), made on Qt's own X connection without Qt's
// painting: every picture is uploaded once, at the size the tray gives, as a server-side
// picture, and a frame is one or two requests and a flush (no reply waited for). While it
// animates, the frames are drawn by a thread and connection of its own (X11IconAnimation); the
// pointer's events come through Qt's native event filter.
class X11TrayIcon : public QObject, public TrayIcon, public QAbstractNativeEventFilter {
public:
    // Docks a new icon in the tray that owns `trayAtom`'s selection on the screen of `root`;
    // null when it cannot.
    static std::unique_ptr<X11TrayIcon> Dock(std::uint32_t root, std::uint32_t trayAtom,
                                             TrayIconEvents events);
    ~X11TrayIcon() override;

    void ShowFrame(int frame) override;
    bool Animate(bool on) override;
    void SetToolTip(const std::string& text) override;
    std::string ToolTip() const override { return toolTip_; }
    void ShowBalloon(const std::string& title, const std::string& text, int ms) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    X11TrayIcon(xcb_connection_t* c, TrayIconEvents events);
    void Upload(int size);
    void Draw();
    void DropPictures();
    X11IconPlacement Placement() const;
    // The animation's thread on from `frame`, once Qt's connection has made all it names.
    void StartAnimation(int frame);

    xcb_connection_t* c_;
    TrayIconEvents events_;
    xcb_window_t window_ = 0;
    xcb_render_picture_t windowPicture_ = 0;
    xcb_render_pictformat_t argbFormat_ = 0;
    bool argbWindow_ = false;  // the tray's own 32-bit visual: frames are copied, not blended
    std::vector<xcb_pixmap_t> pixmaps_;
    std::vector<xcb_render_picture_t> pictures_;  // the rest picture, then the frames
    int size_ = 0;
    int width_ = 0;
    int height_ = 0;
    int frame_ = kRest;
    std::uint32_t lastPress_ = 0;
    QPoint pointer_;
    std::string toolTip_;
    std::unique_ptr<TrayBalloon> balloon_;
    // Stopped, its thread joined, before anything it draws with goes; null when it has no
    // connection of its own, and the frames then come through ShowFrame.
    std::unique_ptr<X11IconAnimation> animation_;
};

}  // namespace kestrova
