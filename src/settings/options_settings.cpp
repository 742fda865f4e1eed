#include "settings/options_settings.h"

#include <algorithm>
#include <cctype>

#include "base/config_keys.h"
#include "base/number_format.h"

namespace kestrova {

namespace {

namespace General = config::General;
namespace Count = config::Count;
namespace StatWin = config::StatWin;
namespace StatWinFont = config::StatWinFont;

std::string KeyName(IniKey key) {
    return std::string(key.section) + "/" + std::string(key.name);
}

}  // namespace

OptionsLoad LoadOptions(const std::filesystem::path& config,
                        const std::filesystem::path& programDir, bool autostartOn) {
    const IniSnapshot file(config);
    OptionsLoad load;
    OptionsValues& v = load.values;
    OptionsEnabled& on = load.enabled;

    v.SecretPanel1 = static_cast<std::uint32_t>(file.ReadInteger(StatWin::Color, 0));
    v.SecretPanel2 = static_cast<std::uint32_t>(file.ReadInteger(StatWinFont::Color, 0));
    v.TrackBar1 = std::clamp(file.ReadInteger(StatWin::transporant, 255), 1, 255);
    v.minimauto = std::clamp(file.ReadInteger(General::MinAuto, 28), 1, 999);
    v.font.name = file.ReadString(StatWinFont::Name, "");
    v.font.size = file.ReadInteger(StatWinFont::Size, 0);
    v.font.color = v.SecretPanel2;
    v.font.charset = file.ReadInteger(StatWinFont::Charset, 0) & 0xFF;
    v.font.style = file.ReadInteger(StatWinFont::Style, 0) & 0xFF;
    v.autostart = autostartOn;
    if (const int format = file.ReadInteger(General::CostFormat, 0); format >= 0 && format <= 4)
        v.DenFormat = format;
    // Only 0 and 1 act on the box, as its click would.
    switch (file.ReadInteger(General::LogSizeEnabled, 0)) {
        case 0:
            v.sizekontrol1 = false;
            on.sizelogvalue1 = false;
            break;
        case 1:
            v.sizekontrol1 = true;
            on.sizelogvalue1 = true;
            break;
        default:
            break;
    }
    v.sizelogvalue1 = std::clamp(file.ReadInteger(General::LogSize, 100), 1, 9999);
    if (const int traffic = file.ReadInteger(General::TrafType, 0); traffic >= 0 && traffic <= 2)
        v.TrafType = traffic;
    if (const int hint = file.ReadInteger(General::TypeHint, 0); hint == 0 || hint == 1)
        v.typeHintBalon = hint == 1;
    v.PopUpWin = file.ReadInteger(StatWin::StatWin, 0) == 1;
    v.OtchetRaboti = file.ReadInteger(General::Log, 0) == 1;
    on.logPath = v.OtchetRaboti;

    // A NoCost that is no whole number is told once and leaves the rule off; the rest of the
    // file still loads, so that Apply does not overwrite it with the controls' defaults.
    const std::string noCost = file.ReadString(Count::NoCost, "0");
    if (const std::optional<int> seconds = ParseInt(noCost)) {
        if (*seconds != 0) {
            v.Sec20 = true;
            v.Second = std::clamp(*seconds, 1, 100);
        }
    } else {
        load.problems.push_back("Значение NoCost в файле " + config.string() +
                                " не является целым числом: \"" + noCost +
                                "\". Плата за короткие соединения взимается.");
    }

    v.EveryMin = file.ReadFlag(General::EveryMin, "0");
    v.SavePosTabs = file.ReadFlag(General::TabSave, "0");
    v.Minimize = file.ReadFlag(General::Minimize, "0");
    v.ViewTrayIcon = file.ReadFlag(General::TrayIcon, "0");
    v.meg = file.ReadFlag(Count::Edn, "0");
    v.runminim = file.ReadFlag(General::RunMinimize, "0");
    if (v.runminim) on.minimauto = true;
    v.LogFileSave = file.ReadString(General::LogFile, config::DefaultLogFile(programDir).string());
    v.Interface = file.ReadString(General::Interface, "");
    return load;
}

std::optional<ApplyFailure> ApplyOptions(const std::filesystem::path& path, const OptionsValues& v,
                                         char decimalSeparator, OptionsEffects& effects) {
    IniFile config(path);
    IniKey writing{};
    try {
        const auto integer = [&](IniKey key, std::int64_t value) {
            writing = key;
            config.WriteInteger(key, value);
        };
        const auto number = [&](IniKey key, int value) {
            writing = key;
            config.WriteNumber(key, value, decimalSeparator);
        };
        const auto text = [&](IniKey key, const std::string& value) {
            writing = key;
            config.WriteString(key, value);
        };
        integer(StatWin::transporant, v.TrackBar1);
        integer(StatWinFont::Color, v.SecretPanel2);
        text(StatWinFont::Name, v.font.name);
        integer(StatWinFont::Size, v.font.size);
        integer(StatWin::Color, v.SecretPanel1);
        integer(StatWinFont::Charset, v.font.charset & 0xFF);
        integer(StatWinFont::Style, v.font.style & 0xFF);
        effects.SetAutostart(v.autostart);
        if (v.runminim) {
            number(General::MinAuto, v.minimauto);
            effects.SetRunMinimizedDelay(10 * config.ReadInteger(General::MinAuto, 28));
        }
        integer(General::TypeHint, v.typeHintBalon ? 1 : 0);
        integer(StatWin::StatWin, v.PopUpWin ? 1 : 0);
        integer(General::RunMinimize, v.runminim ? 1 : 0);
        effects.SetCostFormat(v.DenFormat);
        integer(General::CostFormat, v.DenFormat);
        integer(General::TrafType, v.TrafType);
        if (v.sizekontrol1) {
            integer(General::LogSizeEnabled, 1);
            number(General::LogSize, v.sizelogvalue1);
            effects.SetLogSizeControl(true);
        } else {
            integer(General::LogSizeEnabled, 0);
            effects.SetLogSizeControl(false);
        }
        if (v.Sec20)
            number(Count::NoCost, v.Second);
        else
            integer(Count::NoCost, 0);
        integer(General::Log, v.OtchetRaboti ? 1 : 0);
        integer(General::EveryMin, v.EveryMin ? 1 : 0);
        integer(General::TabSave, v.SavePosTabs ? 1 : 0);
        integer(General::Minimize, v.Minimize ? 1 : 0);
        effects.SetMinimizeToTray(v.Minimize);
        integer(General::TrayIcon, v.ViewTrayIcon ? 1 : 0);
        integer(Count::Edn, v.meg ? 1 : 0);
        effects.SetTrayIconVisible(v.ViewTrayIcon);
        text(General::LogFile, v.LogFileSave);
        text(General::Interface, v.Interface);
    } catch (const IniWriteError& error) {
        return ApplyFailure{error.what(), KeyName(writing)};
    }
    // Neither the icon nor minimising is left to reach the window by.
    if (!v.ViewTrayIcon && !v.Minimize) effects.ShowMainWindow();
    return std::nullopt;
}

std::string WithLogExtension(const std::string& chosen) {
    std::string upper = chosen;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find(".LOG") != std::string::npos ? chosen : chosen + ".log";
}

std::string OpacityPercent(int position) {
    return std::to_string(position * 100 / 255) + "%";
}

}  // namespace kestrova
