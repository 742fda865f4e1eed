#pragma once

#include <climits>
#include <string>
#include <string_view>

#include "base/program_folders.h"
#include "base/settings.h"

namespace kestrova {

// The largest MinAuto whose interval (ten times it, in milliseconds) an int holds.
inline constexpr int kMaxMinAuto = INT_MAX / 10;

// What the main window's start-up reads from Config.ini, with the readers' defaults.
struct StartupSettings {
    bool logSizeControl = false;    // LogSizeEnabled is "1"
    int runMinimizedDelayMs = 280;  // ten times MinAuto
    int costFormat = 0;
    bool perMegabyte = false;     // Edn other than 0
    bool minimizeToTray = false;  // Minimize is the integer 1
    bool restorePage = false;     // TabSave is "1"
    int page = 0;                 // Tab
    bool running = false;         // Status is "1"
    bool trayIcon = false;        // TrayIcon is anything but "0"
    std::string table;            // the rate table file to load
    bool helpFileExists = false;  // the help page for the windows' language in the help folder
};

// `settings` are first brought up to date with the file; `language` is the windows' ("ru",
// "en", ...), which picks the help page.
StartupSettings ReadStartupSettings(Settings& settings, const ProgramFolders& folders,
                                    std::string_view language = "ru");

}  // namespace kestrova
