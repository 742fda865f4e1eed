#pragma once

#include "gui/command.h"

namespace kestrova {

// The ping tool's commands of the main window; Enter in the host field is the controller's.
struct PingCommands {
    Command start;
    Command stop;   // the running probe
    Command probe;  // the series' next probe, 1000 ms
};

}  // namespace kestrova
