#pragma once

#include "gui/command.h"

namespace kestrova {

// The about window's command of the main window.
struct AboutCommands {
    Command about;
};

}  // namespace kestrova
