/*
 * Hands out every setting row as one read-only list of pointers to their common SettingKey base,
 * so a caller can walk all keys (sections, names, types and defaults) without knowing each row's
 * typed class.
 */
#include "base/settings_table.h"

#include <array>

namespace kestrova {

namespace {

using namespace setting;

// Base pointers let FlagKey, IntegerKey and TextKey rows share one array; the rows are inline
// constexpr objects, so their addresses hold for the whole run.
constexpr auto kTable = std::to_array<const SettingKey*>({
    &transporant,
    &StatWinFontColor,
    &StatWinFontName,
    &StatWinFontSize,
    &StatWinColor,
    &StatWinFontCharset,
    &StatWinFontStyle,
    &MinAuto,
    &TypeHint,
    &StatWin,
    &RunMinimize,
    &CostFormat,
    &TrafType,
    &LogSizeEnabled,
    &LogSize,
    &NoCost,
    &Log,
    &EveryMin,
    &TabSave,
    &Minimize,
    &TrayIcon,
    &Edn,
    &LogFile,
    &Interface,
    &PeriodStart,
    &PeriodDays,
    &PeriodFrom,
    &BudgetMoney,
    &BudgetMegabytes,
    &BudgetThresholds,
    &BudgetHangUp,
    &BudgetRollover,
    &BudgetTodayNotice,
    &BudgetFreeHours,
    &MqttHost,
    &MqttPort,
    &MqttUser,
    &MqttPassword,
    &MqttTls,
    &MqttCaFile,
    &MqttTopic,
    &Language,
    &Status,
    &Tab,
    &Table,
});

}  // namespace

// The span views the static array itself, with no copy, and its const elements keep callers from
// reseating any entry.
std::span<const SettingKey* const> SettingsTable() {
    return kTable;
}

}  // namespace kestrova
