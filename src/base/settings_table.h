#pragma once

#include <span>
#include <string_view>

#include "base/ini_file.h"

// Config.ini's keys: one row each, with its section, its type and its default. A new setting is
// one row here, its widget in the options dialog, and its reader.
namespace kestrova {

// How a key's stored text is checked. Every reader of one type reads it the same way.
enum class SettingType {
    Flag,     // "1" is on; "0" and absent are off
    Integer,  // decimal, or hexadecimal after "0x" or "$"
    Text,     // as stored, at most IniFile::kMaxTextLength bytes
};

// Which reader's default a read takes, where two readers of a key differ.
enum class SettingReader { Usual, Second };

struct SettingKey {
    std::string_view section;
    std::string_view name;
    SettingType type;
    // The default, as text read the key's way. An empty `fallback` of a key in the data folder
    // (LogFile) is that folder's default file.
    std::string_view fallback;
    // A second reader with a default of its own: who reads it so, its default, and why the two
    // differ. Empty `secondReader`: every reader takes `fallback`.
    std::string_view secondReader = {};
    std::string_view secondFallback = {};
    std::string_view why = {};

    constexpr IniKey Ini() const { return {section, name}; }
    constexpr bool HasSecondReader() const { return !secondReader.empty(); }
};

namespace setting {

// In the order the options dialog's Apply writes them.
inline constexpr SettingKey transporant{"StatWin", "transporant", SettingType::Integer, "255"};
inline constexpr SettingKey StatWinFontColor{"StatWinFont", "Color", SettingType::Integer, "0"};
inline constexpr SettingKey StatWinFontName{
    "StatWinFont",
    "Name",
    SettingType::Text,
    "",
    "floating window start",
    "Ms Sans Serif",
    "the window opens in the face it was designed with; its reload then takes the "
    "platform's default face, as the options dialog shows it"};
inline constexpr SettingKey StatWinFontSize{
    "StatWinFont",
    "Size",
    SettingType::Integer,
    "0",
    "floating window start",
    "8",
    "the window opens in the size it was designed with; its reload then takes the "
    "platform's default size (0), as the options dialog shows it"};
inline constexpr SettingKey StatWinColor{"StatWin", "Color", SettingType::Integer, "0"};
inline constexpr SettingKey StatWinFontCharset{"StatWinFont", "Charset", SettingType::Integer, "0"};
inline constexpr SettingKey StatWinFontStyle{"StatWinFont", "Style", SettingType::Integer, "0"};
inline constexpr SettingKey MinAuto{"General", "MinAuto", SettingType::Integer, "28"};
inline constexpr SettingKey TypeHint{"General", "TypeHint", SettingType::Integer, "0"};
inline constexpr SettingKey StatWin{"StatWin", "StatWin", SettingType::Integer, "0"};
inline constexpr SettingKey RunMinimize{"General", "RunMinimize", SettingType::Flag, "0"};
inline constexpr SettingKey CostFormat{"General", "CostFormat", SettingType::Integer, "0"};
inline constexpr SettingKey TrafType{"General", "TrafType", SettingType::Integer, "0"};
inline constexpr SettingKey LogSizeEnabled{"General", "LogSizeEnabled", SettingType::Integer, "0"};
inline constexpr SettingKey LogSize{
    "General",
    "LogSize",
    SettingType::Integer,
    "100",
    "log size control",
    "1",
    "the dialog offers 100 KB to begin with; the control, finding no limit stored, keeps the "
    "log to its smallest, one kilobyte, rather than letting it grow"};
inline constexpr SettingKey NoCost{"Count", "NoCost", SettingType::Integer, "0"};
inline constexpr SettingKey Log{"General", "Log", SettingType::Integer, "0"};
inline constexpr SettingKey EveryMin{"General", "EveryMin", SettingType::Flag, "0"};
inline constexpr SettingKey TabSave{"General", "TabSave", SettingType::Flag, "0"};
inline constexpr SettingKey Minimize{"General", "Minimize", SettingType::Flag, "0"};
inline constexpr SettingKey TrayIcon{"General", "TrayIcon", SettingType::Flag, "0"};
inline constexpr SettingKey Edn{"Count", "Edn", SettingType::Flag, "0"};
inline constexpr SettingKey LogFile{"General", "LogFile", SettingType::Text, ""};
// The metered link by name; empty: the dial-up link is chosen automatically.
inline constexpr SettingKey Interface{"General", "Interface", SettingType::Text, ""};
// The billing period's first day of the month, 1..31; 31 is the last day of shorter months.
inline constexpr SettingKey PeriodStart{"General", "PeriodStart", SettingType::Integer, "1"};

// The budget of a billing period: money (a decimal with the user's separator; empty or 0 for
// none), a data allowance in megabytes (0 for none), the alerts' percentages and the hang-up
// at 100 %.
inline constexpr SettingKey BudgetMoney{"Budget", "Money", SettingType::Text, ""};
inline constexpr SettingKey BudgetMegabytes{"Budget", "Megabytes", SettingType::Integer, "0"};
inline constexpr SettingKey BudgetThresholds{"Budget", "Thresholds", SettingType::Text, "80;100"};
inline constexpr SettingKey BudgetHangUp{"Budget", "HangUp", SettingType::Flag, "0"};

// Written elsewhere: Run and Pause, the page change, the rate table's open and save.
inline constexpr SettingKey Status{"General", "Status", SettingType::Flag, "0"};
inline constexpr SettingKey Tab{"General", "Tab", SettingType::Integer, "0"};
inline constexpr SettingKey Table{"General", "Table", SettingType::Text, ""};

}  // namespace setting

// Every row above, in that order.
std::span<const SettingKey* const> SettingsTable();

}  // namespace kestrova
