#include "settings/options_settings.h"

#include <algorithm>
#include <cctype>

namespace kestrova {

OptionsLoad LoadOptions(Settings& settings, bool autostartOn) {
    settings.Refresh();
    const Settings& file = settings;
    OptionsLoad load;
    OptionsValues& v = load.values;
    OptionsEnabled& on = load.enabled;

    v.SecretPanel1 = static_cast<std::uint32_t>(file.Integer(setting::StatWinColor));
    v.SecretPanel2 = static_cast<std::uint32_t>(file.Integer(setting::StatWinFontColor));
    v.TrackBar1 = std::clamp(file.Integer(setting::transporant), 1, 255);
    v.minimauto = std::clamp(file.Integer(setting::MinAuto), 1, 999);
    v.font.name = file.Text(setting::StatWinFontName);
    v.font.size = file.Integer(setting::StatWinFontSize);
    v.font.color = v.SecretPanel2;
    v.font.charset = file.Integer(setting::StatWinFontCharset) & 0xFF;
    v.font.style = file.Integer(setting::StatWinFontStyle) & 0xFF;
    v.autostart = autostartOn;
    if (const int format = file.Integer(setting::CostFormat); format >= 0 && format <= 4)
        v.DenFormat = format;
    // Only 0 and 1 act on the box, as its click would.
    switch (file.Integer(setting::LogSizeEnabled)) {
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
    v.sizelogvalue1 = std::clamp(file.Integer(setting::LogSize), 1, 9999);
    if (const int traffic = file.Integer(setting::TrafType); traffic >= 0 && traffic <= 2)
        v.TrafType = traffic;
    if (const int hint = file.Integer(setting::TypeHint); hint == 0 || hint == 1)
        v.typeHintBalon = hint == 1;
    v.PopUpWin = file.Integer(setting::StatWin) == 1;
    v.OtchetRaboti = file.Integer(setting::Log) == 1;
    on.logPath = v.OtchetRaboti;

    // A NoCost that is no whole number is told once and leaves the rule off; the rest of the
    // file still loads, so that Apply does not overwrite it with the controls' defaults.
    if (const std::optional<std::string> problem = file.Problem(setting::NoCost)) {
        load.problems.push_back(*problem);
    } else if (const int seconds = file.Integer(setting::NoCost); seconds != 0) {
        v.Sec20 = true;
        v.Second = std::clamp(seconds, 1, 100);
    }

    v.EveryMin = file.Flag(setting::EveryMin);
    v.SavePosTabs = file.Flag(setting::TabSave);
    v.Minimize = file.Flag(setting::Minimize);
    v.ViewTrayIcon = file.Flag(setting::TrayIcon);
    v.meg = file.Flag(setting::Edn);
    v.runminim = file.Flag(setting::RunMinimize);
    if (v.runminim) on.minimauto = true;
    v.LogFileSave = file.Text(setting::LogFile);
    v.Interface = file.Text(setting::Interface);
    return load;
}

std::optional<ApplyFailure> ApplyOptions(Settings& settings, const OptionsValues& v,
                                         char decimalSeparator, OptionsEffects& effects) {
    // Every key in one write, in the dialog's order: the file holds all of them or none.
    SettingChanges changes;
    changes.Integer(setting::transporant, v.TrackBar1)
        .Integer(setting::StatWinFontColor, v.SecretPanel2)
        .Text(setting::StatWinFontName, v.font.name)
        .Integer(setting::StatWinFontSize, v.font.size)
        .Integer(setting::StatWinColor, v.SecretPanel1)
        .Integer(setting::StatWinFontCharset, v.font.charset & 0xFF)
        .Integer(setting::StatWinFontStyle, v.font.style & 0xFF);
    if (v.runminim) changes.Number(setting::MinAuto, v.minimauto, decimalSeparator);
    changes.Integer(setting::TypeHint, v.typeHintBalon ? 1 : 0)
        .Integer(setting::StatWin, v.PopUpWin ? 1 : 0)
        .Integer(setting::RunMinimize, v.runminim ? 1 : 0)
        .Integer(setting::CostFormat, v.DenFormat)
        .Integer(setting::TrafType, v.TrafType)
        .Integer(setting::LogSizeEnabled, v.sizekontrol1 ? 1 : 0);
    if (v.sizekontrol1) changes.Number(setting::LogSize, v.sizelogvalue1, decimalSeparator);
    if (v.Sec20)
        changes.Number(setting::NoCost, v.Second, decimalSeparator);
    else
        changes.Integer(setting::NoCost, 0);
    changes.Integer(setting::Log, v.OtchetRaboti ? 1 : 0)
        .Integer(setting::EveryMin, v.EveryMin ? 1 : 0)
        .Integer(setting::TabSave, v.SavePosTabs ? 1 : 0)
        .Integer(setting::Minimize, v.Minimize ? 1 : 0)
        .Integer(setting::TrayIcon, v.ViewTrayIcon ? 1 : 0)
        .Integer(setting::Edn, v.meg ? 1 : 0)
        .Text(setting::LogFile, v.LogFileSave)
        .Text(setting::Interface, v.Interface);
    try {
        settings.Write(changes);
    } catch (const SettingsWriteError& error) {
        return ApplyFailure{error.what(), error.Key()};
    }
    // What the running program takes from the dialog, in the dialog's order.
    effects.SetAutostart(v.autostart);
    if (v.runminim) effects.SetRunMinimizedDelay(10 * settings.Integer(setting::MinAuto));
    effects.SetCostFormat(v.DenFormat);
    effects.SetLogSizeControl(v.sizekontrol1);
    effects.SetMinimizeToTray(v.Minimize);
    effects.SetTrayIconVisible(v.ViewTrayIcon);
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
