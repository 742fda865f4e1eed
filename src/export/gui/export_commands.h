#pragma once

#include "gui/command.h"

namespace kestrova {

// The statistics export's command of the main window.
struct ExportCommands {
    Command exportStats;  // the export dialog
};

}  // namespace kestrova
