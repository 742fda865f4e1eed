#pragma once

#include "gui/command.h"

namespace kestrova {

// The rate table's commands of the main window, and the page the user chose, which is
// remembered in the settings beside the rate table's file.
struct RateTableCommands {
    Command open;
    Command save;
    Command add;
    Command edit;
    Command remove;
    Command clear;
    Command rowOpened;   // a double click on the list
    Command pageChosen;  // the user switched pages
};

}  // namespace kestrova
