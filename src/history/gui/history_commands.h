#pragma once

#include "gui/command.h"

namespace kestrova {

// The spending history's command of the main window and the tray menu.
struct HistoryCommands {
    Command history;  // the history window, on the period holding today
};

}  // namespace kestrova
