#pragma once

#include "gui/command.h"

namespace kestrova {

// The options dialog's command of the main window.
struct OptionsCommands {
    Command open;
};

}  // namespace kestrova
