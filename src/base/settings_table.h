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

// Which reader's default (or, for a flag, reading) a read takes, where two readers of a key differ.
enum class SettingReader { Usual, Second };

// How a flag's second reader takes its stored text; the usual reader takes exactly "1" as on.
enum class FlagReading {
    One,          // on when the text is exactly "1"
    IntegerOne,   // on when the text reads as the integer 1 (malformed: the default)
    NotZero,      // on when the text reads as an integer other than 0 (malformed: the default)
    NotZeroText,  // on unless the text is exactly "0" (an empty text is on)
};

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
    // A flag's second reader: how it reads the text.
    FlagReading secondReading = FlagReading::One;

    constexpr IniKey Ini() const { return {section, name}; }
    constexpr bool HasSecondReader() const { return !secondReader.empty(); }
    constexpr bool HasSecondFallback() const { return !secondFallback.empty(); }
};

// A row of one type: Settings reads it only the type's way (Flag, Integer, Text), and
// SettingChanges writes it only so; the compiler refuses any other.
template <SettingType T>
struct TypedSettingKey : SettingKey {
    constexpr TypedSettingKey(std::string_view inSection, std::string_view inName,
                              std::string_view inFallback, std::string_view inSecondReader = {},
                              std::string_view inSecondFallback = {}, std::string_view inWhy = {})
        : SettingKey{inSection, inName, T, inFallback, inSecondReader, inSecondFallback, inWhy} {}
};
using IntegerKey = TypedSettingKey<SettingType::Integer>;
using TextKey = TypedSettingKey<SettingType::Text>;

struct FlagKey : SettingKey {
    constexpr FlagKey(std::string_view inSection, std::string_view inName,
                      std::string_view inFallback)
        : SettingKey{inSection, inName, SettingType::Flag, inFallback} {}
    // A flag whose second reader reads its text another way: who, how and why.
    constexpr FlagKey(std::string_view inSection, std::string_view inName,
                      std::string_view inFallback, std::string_view inSecondReader,
                      FlagReading inSecondReading, std::string_view inWhy)
        : SettingKey{inSection, inName, SettingType::Flag, inFallback, inSecondReader,
                     {},        inWhy,  inSecondReading} {}
};

namespace setting {

// In the order the options dialog's Apply writes them.
inline constexpr IntegerKey transporant{"StatWin", "transporant", "255"};
inline constexpr IntegerKey StatWinFontColor{"StatWinFont", "Color", "0"};
inline constexpr TextKey StatWinFontName{
    "StatWinFont",
    "Name",
    "",
    "floating window start",
    "Ms Sans Serif",
    "the window opens in the face it was designed with; its reload then takes the "
    "platform's default face, as the options dialog shows it"};
inline constexpr IntegerKey StatWinFontSize{
    "StatWinFont",
    "Size",
    "0",
    "floating window start",
    "8",
    "the window opens in the size it was designed with; its reload then takes the "
    "platform's default size (0), as the options dialog shows it"};
inline constexpr IntegerKey StatWinColor{"StatWin", "Color", "0"};
inline constexpr IntegerKey StatWinFontCharset{"StatWinFont", "Charset", "0"};
inline constexpr IntegerKey StatWinFontStyle{"StatWinFont", "Style", "0"};
inline constexpr IntegerKey MinAuto{"General", "MinAuto", "28"};
inline constexpr IntegerKey TypeHint{"General", "TypeHint", "0"};
inline constexpr IntegerKey StatWin{"StatWin", "StatWin", "0"};
inline constexpr FlagKey RunMinimize{"General", "RunMinimize", "0"};
inline constexpr IntegerKey CostFormat{"General", "CostFormat", "0"};
inline constexpr IntegerKey TrafType{"General", "TrafType", "0"};
inline constexpr FlagKey LogSizeEnabled{"General", "LogSizeEnabled", "0"};
inline constexpr IntegerKey LogSize{
    "General",
    "LogSize",
    "100",
    "log size control",
    "1",
    "the dialog offers 100 KB to begin with; the control, finding no limit stored, keeps the "
    "log to its smallest, one kilobyte, rather than letting it grow"};
inline constexpr IntegerKey NoCost{"Count", "NoCost", "0"};
inline constexpr IntegerKey Log{"General", "Log", "0"};
inline constexpr FlagKey EveryMin{"General", "EveryMin", "0"};
inline constexpr FlagKey TabSave{"General", "TabSave", "0"};
inline constexpr FlagKey Minimize{"General",
                                  "Minimize",
                                  "0",
                                  "start-up and the tray",
                                  FlagReading::IntegerOne,
                                  "minimising to the tray has always been on for a stored 1 in any "
                                  "spelling an integer has"};
inline constexpr FlagKey TrayIcon{"General",
                                  "TrayIcon",
                                  "0",
                                  "start-up and the tray",
                                  FlagReading::NotZeroText,
                                  "only a stored \"0\" hides the icon: an empty value shows it"};
inline constexpr FlagKey Edn{"Count",
                             "Edn",
                             "0",
                             "start-up, the metering tick and the month's close",
                             FlagReading::NotZero,
                             "any integer other than 0 prices per megabyte, as it always has"};
inline constexpr TextKey LogFile{"General", "LogFile", ""};
// The metered link by name; empty: the dial-up link is chosen automatically.
inline constexpr TextKey Interface{"General", "Interface", ""};
// The billing period's first day of the month, 1..31; 31 is the last day of shorter months.
inline constexpr IntegerKey PeriodStart{"General", "PeriodStart", "1"};
// Periods of PeriodDays days (1..366) one after another, one of them beginning on PeriodFrom
// (YYYY-MM-DD); PeriodDays absent or 0: the monthly periods of PeriodStart.
inline constexpr IntegerKey PeriodDays{"General", "PeriodDays", "0"};
inline constexpr TextKey PeriodFrom{"General", "PeriodFrom", ""};

// The budget of a billing period: money (a decimal with the user's separator; empty or 0 for
// none), a data allowance in megabytes (0 for none), the alerts' percentages and the hang-up
// at 100 %.
inline constexpr TextKey BudgetMoney{"Budget", "Money", ""};
inline constexpr IntegerKey BudgetMegabytes{"Budget", "Megabytes", "0"};
inline constexpr TextKey BudgetThresholds{"Budget", "Thresholds", "80;100"};
inline constexpr FlagKey BudgetHangUp{"Budget", "HangUp", "0"};
// The share (0-100 %) of the allowance left at a period's end that the next period adds.
inline constexpr IntegerKey BudgetRollover{"Budget", "Rollover", "0"};
// A notification once a day when the day's share of the allowance or the budget is used up.
inline constexpr FlagKey BudgetTodayNotice{"Budget", "TodayNotice", "0"};
// The hours whose traffic does not count against the allowance, as rates/free_hours.h reads
// them ("Все дни 0:00-6:00; Выходные дни 0:00-24:00"); absent or empty: none.
inline constexpr TextKey BudgetFreeHours{"Budget", "FreeHours", ""};
// The windows' language: "auto" (the desktop's), "ru" or "en"; read once at start.
inline constexpr TextKey Language{"General", "Language", "auto"};

// The household's dashboard: the figures published to an MQTT broker (Home Assistant's
// discovery) while Host is set; Port 1883, or 8883 with Tls; CaFile the certificates the
// broker's is checked against with Tls (empty: the system's); Topic the prefix of the topics.
// The password is kept here as typed, in a file only its owner reads.
inline constexpr TextKey MqttHost{"Mqtt", "Host", ""};
inline constexpr IntegerKey MqttPort{"Mqtt", "Port", "0"};  // 0: 1883, or 8883 with Tls
inline constexpr TextKey MqttUser{"Mqtt", "User", ""};
inline constexpr TextKey MqttPassword{"Mqtt", "Password", ""};
inline constexpr FlagKey MqttTls{"Mqtt", "Tls", "0"};
inline constexpr TextKey MqttCaFile{"Mqtt", "CaFile", ""};
inline constexpr TextKey MqttTopic{"Mqtt", "Topic", "kestrova"};

// Written elsewhere: Run and Pause, the page change, the rate table's open and save.
inline constexpr FlagKey Status{"General", "Status", "0"};
inline constexpr IntegerKey Tab{"General", "Tab", "0"};
inline constexpr TextKey Table{"General", "Table", ""};

}  // namespace setting

// Every row above, in that order.
std::span<const SettingKey* const> SettingsTable();

}  // namespace kestrova
