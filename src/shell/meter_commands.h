#pragma once

#include "gui/command.h"

namespace kestrova {

// The main window's own events, the metering timers and the meter's commands.
struct MeterCommands {
    Command created;         // start-up, before the window is first shown
    Command shownAgain;      // back into sight (restored, or shown again)
    Command destroying;      // the window ends
    Command tick;            // metering, 1000 ms
    Command trafficFreeze;   // the traffic held while paused, 1000 ms
    Command monthChange;     // at the start of the next month
    Command logSizeControl;  // 1000 ms
    Command resetStats;
    Command pause;
    Command run;
};

}  // namespace kestrova
