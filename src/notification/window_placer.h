#pragma once

#include <string>

namespace kestrova {

// Puts a window of the program's at a place where the desktop takes no position from the
// program itself: sway places each new window in the middle of the screen and does so again on
// each resize the program asks for, through XWayland too. Called on the window thread; it
// never waits for the desktop.
class WindowPlacer {
public:
    virtual ~WindowPlacer() = default;

    // Whether this desktop needs it; elsewhere the window's own move places it.
    virtual bool Needed() const = 0;
    // Asks the desktop to put the program's window titled `title` with its top left corner at
    // x, y of the whole desktop, once the window is there.
    virtual void Place(const std::string& title, int x, int y) = 0;
};

}  // namespace kestrova
