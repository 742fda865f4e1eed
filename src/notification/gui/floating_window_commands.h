#pragma once

#include "gui/command.h"

namespace kestrova {

// The floating statistics window's commands and timer of the main window.
struct FloatingWindowCommands {
    Command toggle;          // shown or hidden, from the tool bar and its key
    Command toggleFromTray;  // the same, from the tray menu
    Command refresh;         // its text, 750 ms
};

}  // namespace kestrova
