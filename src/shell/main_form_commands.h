#pragma once

#include "export/gui/export_commands.h"
#include "history/gui/history_commands.h"
#include "nettools/gui/desktop_commands.h"
#include "nettools/gui/dial_up_commands.h"
#include "nettools/gui/ping_commands.h"
#include "notification/gui/floating_window_commands.h"
#include "notification/gui/tray_commands.h"
#include "rates/gui/rate_table_commands.h"
#include "settings/gui/options_commands.h"
#include "shell/meter_commands.h"
#include "windows/gui/about_commands.h"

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
