#include "meter/startup_settings.h"

#include <cstdint>
#include <system_error>

#include "base/config_keys.h"
#include "base/settings.h"

namespace kestrova {

StartupSettings ReadStartupSettings(Settings& settings, const ProgramFolders& folders,
                                    std::string_view language) {
    settings.Refresh();
    StartupSettings s;
    s.logSizeControl = settings.Flag(setting::LogSizeEnabled);
    // In tens of milliseconds, held to what a timer's interval can take; a hand-edited value
    // beyond it takes the default.
    std::int32_t minAuto = settings.Integer(setting::MinAuto);
    if (minAuto < 0 || minAuto > kMaxMinAuto) minAuto = Settings::IntegerDefault(setting::MinAuto);
    s.runMinimizedDelayMs = 10 * minAuto;
    s.costFormat = settings.Integer(setting::CostFormat);
    s.perMegabyte = settings.Flag(setting::Edn, SettingReader::Second);
    s.minimizeToTray = settings.Flag(setting::Minimize, SettingReader::Second);
    s.restorePage = settings.Flag(setting::TabSave);
    s.page = s.restorePage ? settings.Integer(setting::Tab) : 0;
    s.running = settings.Flag(setting::Status);
    // Hidden only by a "0" as stored: an empty value shows the icon.
    s.trayIcon = settings.Flag(setting::TrayIcon, SettingReader::Second);
    s.table = settings.Text(setting::Table);
    std::error_code error;
    s.helpFileExists = std::filesystem::exists(config::HelpFileIn(folders, language), error);
    return s;
}

}  // namespace kestrova
