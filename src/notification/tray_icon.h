#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kestrova {

// One entry of the icon's menu as it stands when the desktop asks for it.
struct TrayMenuEntry {
    std::string text;  // empty for a separator
    bool enabled = true;
    // Its key, shown beside it and never part of its text: the modifiers, then the key, as
    // com.canonical.dbusmenu names them ("Control", "P"); empty for none.
    std::vector<std::string> shortcut;
    std::function<void()> chosen;
};

// What the icon reports back, on the window thread.
struct TrayIconEvents {
    std::function<void()> activated;  // a double click, or the click of a D-Bus tray
    // The pointer moved over the icon, at a screen position (X11 trays report it; D-Bus
    // trays show the tooltip themselves).
    std::function<void(int x, int y)> pointerMoved;
    // The menu asked for at a screen position, to be shown by the program.
    std::function<void(int x, int y)> menuAt;
    // The menu's entries, for a tray that shows the menu itself.
    std::function<std::vector<TrayMenuEntry>()> menu;
};

// The program's icon in the notification area, speaking the host's own protocol. Made for the
// host there is (TrayHost::MakeIcon) and dropped when that host goes.
class TrayIcon {
public:
    static constexpr int kRest = -1;  // the picture at rest; 0 and up are animation frames

    virtual ~TrayIcon() = default;

    // Shows a frame of the animation, or the rest picture. Called every 100 ms while online
    // for an icon that does not animate itself: one frame is a small message and nothing else.
    virtual void ShowFrame(int frame) = 0;
    // With `on`, the icon turns its frames by itself, one every 100 ms, until told off, when it
    // shows the rest picture again; the window thread then has nothing to do per frame. An icon
    // that cannot returns false, and its frames come one by one through ShowFrame.
    virtual bool Animate(bool on) {
        (void)on;
        return false;
    }
    // The tooltip's lines, '\n' between them; empty for none.
    virtual void SetToolTip(const std::string& text) = 0;
    virtual std::string ToolTip() const = 0;
    // A balloon (or the desktop's notification) with `title` and `text`, for `ms`.
    virtual void ShowBalloon(const std::string& title, const std::string& text, int ms) = 0;
};

}  // namespace kestrova
