#pragma once

#include "gui/command.h"

namespace kestrova {

// The tray's commands and the timers of hints and minimising.
struct TrayCommands {
    Command showWindow;   // the main window, from the tray menu
    Command hintDue;      // tray balloon decision, one shot
    Command hideAtStart;  // the main window hidden after start, one shot
};

}  // namespace kestrova
