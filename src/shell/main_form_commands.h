#pragma once

#include "export/gui/export_controller.h"
#include "history/gui/history_controller.h"
#include "nettools/gui/dial_up_controller.h"
#include "nettools/gui/ping_controller.h"
#include "nettools/gui/shell_command_controller.h"
#include "notification/gui/floating_window_controller.h"
#include "notification/gui/tray_controller.h"
#include "rates/gui/rate_controller.h"
#include "settings/gui/options_controller.h"
#include "shell/meter_commands.h"
#include "windows/gui/about_controller.h"

namespace kestrova {

// Every command of the main window, by subsystem. The window makes each run from its menu
// items, keys, buttons and timers; each subsystem's controller is given its own and connects
// them to what they do.
struct MainFormCommands {
    MeterCommands meter;
    RateTableCommands rates;
    ExportCommands exportStats;
    OptionsCommands options;
    FloatingWindowCommands floatingWindow;
    TrayCommands tray;
    DialUpCommands dialUp;
    PingCommands ping;
    DesktopCommands shell;
    AboutCommands about;
    HistoryCommands history;
};

}  // namespace kestrova
