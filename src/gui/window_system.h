#pragma once

namespace kestrova {

// What the window system lets the program do with its own windows, decided once from Qt's
// platform. Called on the window thread.
struct WindowSystem {
    // Qt knows where a top-level window stands (X11, XWayland). Native Wayland keeps it from
    // the program: every window reads 0,0 there, and a move does nothing.
    bool reportsPositions = true;
    // A menu pops up at a point of the screen. Native Wayland makes a menu without a parent
    // window a decorated window of its own in the middle of the screen.
    bool menusAtScreenPoints = true;

    // The window system Qt runs on now.
    static WindowSystem Current();
};

}  // namespace kestrova
