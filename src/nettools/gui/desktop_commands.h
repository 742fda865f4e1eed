#pragma once

#include "gui/command.h"

namespace kestrova {

// The commands handed to the desktop (help, web site, modem and network settings), and exit.
struct DesktopCommands {
    Command exit;
    Command help;
    Command webSite;
    Command modemSettings;
    Command networkConnections;
};

}  // namespace kestrova
