/*
 * Moves the options dialog's values between the settings file and the controls. LoadOptions reads
 * every key into OptionsValues, clamping or skipping values out of range and collecting a sentence
 * for each value it cannot read. CheckOptions and CheckPeriod name the first typed value that
 * would not store. ApplyOptions queues every key into one SettingChanges, writes it at once, and
 * calls the running program's effects only after the write succeeds. Keys for the period start,
 * budget, MQTT and language are written only when they differ from the default or already exist,
 * so files that never used them keep their shape.
 */
#include "settings/options_settings.h"

#include <algorithm>
#include <cctype>

#include "base/money_pattern.h"
#include "base/words.h"
#include "budget/budget_limits.h"
#include "ledger/calendar.h"
#include "ledger/period_rule.h"
#include "rates/free_hours.h"

namespace kestrova {

OptionsLoad LoadOptions(Settings& settings, bool autostartOn, bool languageMoney) {
    // Brings Settings up to date with the file first, so every value read below is the current
    // one.
    settings.Refresh();
    const Settings& file = settings;
    OptionsLoad load;
    OptionsValues& v = load.values;
    OptionsEnabled& on = load.enabled;

    v.windowColor = static_cast<std::uint32_t>(file.Integer(setting::StatWinColor));
    v.textColor = static_cast<std::uint32_t>(file.Integer(setting::StatWinFontColor));
    // Out-of-range values are pulled to the nearest allowed one: a stored opacity of 0 loads as 1,
    // and 300 loads as 255.
    v.opacity = std::clamp(file.Integer(setting::transporant), 1, 255);
    v.runMinimizedDelay = std::clamp(file.Integer(setting::MinAuto), 1, 999);
    v.font.name = file.Text(setting::StatWinFontName);
    v.font.size = file.Integer(setting::StatWinFontSize);
    v.font.color = v.textColor;
    // Only the low byte of charset and style is kept, the same mask Apply uses when it writes them
    // back.
    v.font.charset = file.Integer(setting::StatWinFontCharset) & 0xFF;
    v.font.style = file.Integer(setting::StatWinFontStyle) & 0xFF;
    v.autostart = autostartOn;
    // A format outside 0..4 is not clamped; it leaves the control's default of 0.
    if (const int format = file.Integer(setting::CostFormat); format >= 0 && format <= 4)
        v.costFormat = format;
    // Only an absent key selects the language's money; a stored but invalid format such as 7 still
    // leaves 0 from the line above.
    if (languageMoney && !file.Present(setting::CostFormat)) v.costFormat = kLanguageCostFormat;
    // Only 0 and 1 act on the box, as its click would.
    if (!file.Problem(setting::LogSizeEnabled)) {
        v.limitLogSize = file.Flag(setting::LogSizeEnabled);
        on.logSize = v.limitLogSize;
    }
    v.logSizeKB = std::clamp(file.Integer(setting::LogSize), 1, 9999);
    if (const int traffic = file.Integer(setting::TrafType); traffic >= 0 && traffic <= 2)
        v.trafficType = traffic;
    // Any TypeHint other than 0 or 1 leaves the plain tooltip chosen by default.
    if (const int hint = file.Integer(setting::TypeHint); hint == 0 || hint == 1)
        v.balloonHint = hint == 1;
    // Only an exact 1 counts, so 2 or -1 reads as off; the log path's enabled state then follows
    // keepLog.
    v.showFloatingWindow = file.Integer(setting::StatWin) == 1;
    v.keepLog = file.Integer(setting::Log) == 1;
    on.logPath = v.keepLog;

    // A NoCost that is no whole number is told once and leaves the rule off; the rest of the
    // file still loads, so that Apply does not overwrite it with the controls' defaults.
    if (const std::optional<std::string> problem = file.Problem(setting::NoCost)) {
        load.problems.push_back(*problem);
    } else if (const int seconds = file.Integer(setting::NoCost); seconds != 0) {
        v.freeShortConnections = true;
        // Any nonzero value turns the rule on, but the shown seconds are clamped: a stored 250
        // shows as 100, a negative value as 1.
        v.freeSeconds = std::clamp(seconds, 1, 100);
    }

    v.chargeStartedMinute = file.Flag(setting::EveryMin);
    v.restorePage = file.Flag(setting::TabSave);
    v.minimizeToTray = file.Flag(setting::Minimize);
    v.showTrayIcon = file.Flag(setting::TrayIcon);
    v.perMegabyte = file.Flag(setting::Edn);
    v.runMinimized = file.Flag(setting::RunMinimize);
    if (v.runMinimized) on.runMinimizedDelay = true;
    v.logFile = file.Text(setting::LogFile);
    v.interfaceName = file.Text(setting::Interface);
    // A day outside 1..31 keeps the control's 1, the calendar month.
    if (const int day = file.Integer(setting::PeriodStart); day >= 1 && day <= 31)
        v.periodStart = day;
    // A rule that cannot be read shows as the monthly one it counts as, and says why; the days
    // and the date stored stay offered.
    std::string periodProblem;
    const PeriodRule rule = StoredPeriodRule(file, &periodProblem);
    if (!periodProblem.empty()) load.problems.push_back(periodProblem);
    v.periodOfDays = !rule.IsMonthly();
    // A day count below 1 or above PeriodRule::kMostDays keeps the default 30.
    if (const int days = file.Integer(setting::PeriodDays);
        days >= 1 && days <= PeriodRule::kMostDays)
        v.periodDays = days;
    // The date is taken only when ParseIsoDate accepts it; otherwise periodFrom stays empty and
    // the dialog offers today.
    if (ParseIsoDate(file.Text(setting::PeriodFrom))) v.periodFrom = file.Text(setting::PeriodFrom);
    v.budgetMoney = file.Text(setting::BudgetMoney);
    // A negative allowance loads as 0, which means no allowance.
    v.budgetMegabytes = std::max(0, file.Integer(setting::BudgetMegabytes));
    v.budgetThresholds = file.Text(setting::BudgetThresholds);
    v.budgetHangUp = file.Flag(setting::BudgetHangUp);
    v.budgetRollover = std::clamp(file.Integer(setting::BudgetRollover), 0, 100);
    v.budgetTodayNotice = file.Flag(setting::BudgetTodayNotice);
    v.budgetFreeHours = file.Text(setting::BudgetFreeHours);
    // The text is kept as stored even when it cannot be parsed, so the user sees it and can
    // correct it; only the parse error is added to problems.
    if (const auto parsed = ParseFreeHours(v.budgetFreeHours);
        std::holds_alternative<std::string>(parsed))
        load.problems.push_back(std::get<std::string>(parsed));
    v.mqtt = LoadMqttOptions(file);
    // Only these two codes replace the control's setting::Language.fallback; any other stored text
    // leaves the fallback.
    if (const std::string language = file.Text(setting::Language);
        language == "ru" || language == "en")
        v.language = language;
    return load;
}

// Validates the day count and date only when periods of days are chosen; under the monthly rule
// they pass, since Apply stores them only for a valid period of days.
std::optional<std::string> CheckPeriod(const OptionsValues& v) {
    if (v.periodOfDays && (v.periodDays < 1 || v.periodDays > PeriodRule::kMostDays))
        return Filled(Word("Options",
                           "Расчётный период в %1 дн. невозможен: введите число дней от 1 до "
                           "366."),
                      {std::to_string(v.periodDays)});
    if (v.periodOfDays && !ParseIsoDate(v.periodFrom))
        return Filled(Word("Options",
                           "Дата начала расчётного периода \"%1\" — не дата. Выберите дату "
                           "в календаре."),
                      {v.periodFrom});
    return std::nullopt;
}

// Returns the first problem in this order: period, budget money, thresholds, free hours. The user
// thus fixes one field at a time. MQTT values are not checked here.
std::optional<std::string> CheckOptions(const OptionsValues& v) {
    if (std::optional<std::string> period = CheckPeriod(v)) return period;
    if (!ParseBudgetMoney(v.budgetMoney))
        return Filled(Word("Options",
                           "Бюджет \"%1\" — не сумма. Введите число, например 500,00, "
                           "или оставьте поле пустым."),
                      {v.budgetMoney});
    if (!ParseThresholds(v.budgetThresholds))
        return Filled(Word("Options",
                           "Пороги \"%1\" не поняты. Введите проценты через точку с "
                           "запятой, например 80;100."),
                      {v.budgetThresholds});
    if (const auto parsed = ParseFreeHours(v.budgetFreeHours);
        std::holds_alternative<std::string>(parsed))
        return std::get<std::string>(parsed);
    return std::nullopt;
}

std::optional<ApplyFailure> ApplyOptions(Settings& settings, const OptionsValues& v,
                                         char decimalSeparator, OptionsEffects& effects) {
    // Every key in one write, in the dialog's order: the file holds all of them or none.
    SettingChanges changes;
    // Each call adds one key to the batch and returns it for chaining; nothing reaches the file
    // until Write below.
    changes.Integer(setting::transporant, v.opacity)
        .Integer(setting::StatWinFontColor, v.textColor)
        .Text(setting::StatWinFontName, v.font.name)
        .Integer(setting::StatWinFontSize, v.font.size)
        .Integer(setting::StatWinColor, v.windowColor)
        .Integer(setting::StatWinFontCharset, v.font.charset & 0xFF)
        .Integer(setting::StatWinFontStyle, v.font.style & 0xFF);
    // MinAuto is written only while run-minimized is on, so unticking the box leaves the stored
    // delay for next time.
    if (v.runMinimized) changes.Number(setting::MinAuto, v.runMinimizedDelay, decimalSeparator);
    changes.Integer(setting::TypeHint, v.balloonHint ? 1 : 0)
        .Integer(setting::StatWin, v.showFloatingWindow ? 1 : 0)
        .Flag(setting::RunMinimize, v.runMinimized);
    // The language's money stays absent, so that it follows the language.
    if (v.costFormat != kLanguageCostFormat) changes.Integer(setting::CostFormat, v.costFormat);
    changes.Integer(setting::TrafType, v.trafficType).Flag(setting::LogSizeEnabled, v.limitLogSize);
    // With the limit off, the stored size is left as it was.
    if (v.limitLogSize) changes.Number(setting::LogSize, v.logSizeKB, decimalSeparator);
    // Turning the rule off stores 0, which LoadOptions reads as off; the seconds typed are not
    // kept.
    if (v.freeShortConnections)
        changes.Number(setting::NoCost, v.freeSeconds, decimalSeparator);
    else
        changes.Integer(setting::NoCost, 0);
    changes.Integer(setting::Log, v.keepLog ? 1 : 0)
        .Flag(setting::EveryMin, v.chargeStartedMinute)
        .Flag(setting::TabSave, v.restorePage)
        .Flag(setting::Minimize, v.minimizeToTray)
        .Flag(setting::TrayIcon, v.showTrayIcon)
        .Flag(setting::Edn, v.perMegabyte)
        .Text(setting::LogFile, v.logFile)
        .Text(setting::Interface, v.interfaceName);
    // Absent is the calendar month: a file that never had another start day stays as it was.
    if (v.periodStart != 1 || settings.Present(setting::PeriodStart))
        changes.Integer(setting::PeriodStart, v.periodStart);
    // Periods of days write both keys; back to the monthly rule keeps the date for next time.
    if (v.periodOfDays && v.periodDays >= 1 && v.periodDays <= PeriodRule::kMostDays &&
        ParseIsoDate(v.periodFrom)) {
        // A valid day count and date store both keys. A count such as 400 fails the range, and
        // then only an existing PeriodDays key is changed, to 0.
        changes.Integer(setting::PeriodDays, v.periodDays).Text(setting::PeriodFrom, v.periodFrom);
    } else if (settings.Present(setting::PeriodDays)) {
        changes.Integer(setting::PeriodDays, 0);
    }
    // The Budget section appears once it is used: a file without a budget stays as it was.
    // Checked by CheckOptions before; what cannot be read is left as stored.
    const std::optional<double> money = ParseBudgetMoney(v.budgetMoney);
    // An unreadable amount writes nothing. A readable 0 is written only over an existing key, so
    // clearing a budget replaces the old amount.
    if (money && (*money != 0 || settings.Present(setting::BudgetMoney)))
        changes.Number(setting::BudgetMoney, *money, decimalSeparator);
    if (v.budgetMegabytes > 0 || settings.Present(setting::BudgetMegabytes))
        changes.Integer(setting::BudgetMegabytes, std::max(0, v.budgetMegabytes));
    // The parsed list is rendered by ThresholdsText and compared with the fallback in that form,
    // then stored in that form rather than as typed.
    if (const auto thresholds = ParseThresholds(v.budgetThresholds);
        thresholds && (ThresholdsText(*thresholds) != setting::BudgetThresholds.fallback ||
                       settings.Present(setting::BudgetThresholds)))
        changes.Text(setting::BudgetThresholds, ThresholdsText(*thresholds));
    if (v.budgetHangUp || settings.Present(setting::BudgetHangUp))
        changes.Flag(setting::BudgetHangUp, v.budgetHangUp);
    if (v.budgetRollover != 0 || settings.Present(setting::BudgetRollover))
        changes.Integer(setting::BudgetRollover, std::clamp(v.budgetRollover, 0, 100));
    if (v.budgetTodayNotice || settings.Present(setting::BudgetTodayNotice))
        changes.Flag(setting::BudgetTodayNotice, v.budgetTodayNotice);
    if (!v.budgetFreeHours.empty() || settings.Present(setting::BudgetFreeHours))
        changes.Text(setting::BudgetFreeHours, v.budgetFreeHours);
    AddMqttChanges(settings, v.mqtt, changes);
    // Absent is the desktop's language: a file never set otherwise stays as it was.
    if (v.language != setting::Language.fallback || settings.Present(setting::Language))
        changes.Text(setting::Language, v.language);
    // A refused write returns before any effect, so the running program never acts on values the
    // file does not hold.
    try {
        settings.Write(changes);
    } catch (const SettingsWriteError& error) {
        return ApplyFailure{error.what(), error.Key()};
    }
    // What the running program takes from the dialog, in the dialog's order.
    effects.SetAutostart(v.autostart);
    // The delay is read back from the stored MinAuto, in tens of milliseconds, and scaled: a
    // stored 50 gives 500 ms.
    if (v.runMinimized) effects.SetRunMinimizedDelay(10 * settings.Integer(setting::MinAuto));
    return std::nullopt;
}

// Example: "traffic.Log" contains ".LOG" once uppercased and is returned unchanged, while
// "traffic" becomes "traffic.log". The test looks anywhere in the name, so "a.log.bak" also stays
// as chosen.
std::string WithLogExtension(const std::string& chosen) {
    std::string upper = chosen;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find(".LOG") != std::string::npos ? chosen : chosen + ".log";
}

std::string OpacityPercent(int position) {
    // Integer division rounds down: position 128 gives 12800 / 255 = 50, so "50%"; 255 gives
    // "100%" and 1 gives "0%".
    return std::to_string(position * 100 / 255) + "%";
}

}  // namespace kestrova
