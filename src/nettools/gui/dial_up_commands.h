#pragma once

#include "gui/command.h"

namespace kestrova {

// The dial-up connection list's events of the main window.
struct DialUpCommands {
    Command refresh;  // the list, 1000 ms
    Command listClicked;
    Command hangUp;  // the selected connection
};

}  // namespace kestrova
