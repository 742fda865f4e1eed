#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "settings/mqtt_options.h"

namespace kestrova {

// The floating window's text font as Config.ini keeps it (section StatWinFont).
struct FontChoice {
    std::string name;         // empty: the platform's default face
    int size = 0;             // points; 0: the platform's default size
    std::uint32_t color = 0;  // 0x00BBGGRR
    int charset = 0;          // 0 to 255, kept as it was read
    int style = 0;            // 1 bold, 2 italic, 4 underline, 8 strike-out
};

// Every value the options dialog's controls hold. The defaults are the controls' initial values,
// before anything is loaded.
struct OptionsValues {
    // "Основная настройка"
    bool restorePage = false;
    bool minimizeToTray = false;
    bool showTrayIcon = false;
    bool perMegabyte = false;  // per minute otherwise
    int costFormat = 0;        // 0 to 4, or kLanguageCostFormat
    // The windows' language: "auto", "ru" or "en" (General/Language), taken at the next start.
    std::string language{setting::Language.fallback};
    // "Настройка счётчика": the metered link; empty for the automatic choice.
    std::string interfaceName;
    int periodStart = 1;  // the billing period's first day of the month, 1..31
    // Or periods of periodDays days (1..366), one of them from periodFrom ("YYYY-MM-DD"; empty:
    // the dialog offers today).
    bool periodOfDays = false;
    int periodDays = 30;
    std::string periodFrom;
    // "Время": connections shorter than freeSeconds cost nothing
    bool freeShortConnections = false;
    int freeSeconds = 20;
    bool chargeStartedMinute = false;
    // "Трафик": 0 received, 1 sent, 2 both
    int trafficType = 0;
    // "Плавающее окошко"
    std::uint32_t windowColor = 0;  // the window's colour
    std::uint32_t textColor = 0;    // the text's colour
    FontChoice font;
    int opacity = 255;  // 1 to 255
    // "Отображение статистики"
    bool balloonHint = false;  // the plain tooltip otherwise
    bool showFloatingWindow = false;
    // "Ведение логов работы"
    bool keepLog = false;
    std::string logFile;
    bool limitLogSize = false;
    int logSizeKB = 100;
    // "Бюджет": the money as typed (empty or 0: none), the allowance in megabytes (0: none),
    // the alerts' percentages as typed, the hang-up at 100 %
    std::string budgetMoney;
    int budgetMegabytes = 0;
    std::string budgetThresholds{setting::BudgetThresholds.fallback};
    bool budgetHangUp = false;
    int budgetRollover = 0;  // percent
    bool budgetTodayNotice = false;
    // The free hours as stored ("Все дни 0:00-6:00"; empty: none)
    std::string budgetFreeHours;
    // "Публикация"
    MqttOptions mqtt;
    // "Загрузка"
    bool autostart = false;
    bool runMinimized = false;
    int runMinimizedDelay = 1;  // tens of milliseconds
};

// Which controls loading left enabled: a box loaded unticked from an unexpected value leaves
// its field as it was (enabled), as a click would not have run.
struct OptionsEnabled {
    bool runMinimizedDelay = true;
    bool logSize = true;
    bool logPath = true;  // the log file's field and its "Обзор..." button
};

struct OptionsLoad {
    OptionsValues values;
    OptionsEnabled enabled;
    // Values that could not be read, each in a sentence for the user.
    std::vector<std::string> problems;
};

// The dialog's controls as the settings, brought up to date with the file, set them when it
// opens; `autostartOn` is what the autostart entry says.
// `languageMoney`: the windows' language has a money of its own, which a cost format never
// chosen stands for (kLanguageCostFormat).
OptionsLoad LoadOptions(Settings& settings, bool autostartOn, bool languageMoney = false);

// What Apply does to the running program beside writing the file, each at its step. The rest
// of the running program follows the settings it reads (Settings::Listen).
class OptionsEffects {
public:
    virtual ~OptionsEffects() = default;
    virtual void SetAutostart(bool on) = 0;
    virtual void SetRunMinimizedDelay(int milliseconds) = 0;
};

// A write the file refused: `key` ("Section/Key") is the first key it would have changed;
// `message` is what() of the refusal.
struct ApplyFailure {
    std::string message;
    std::string key;
};

// The first value typed that cannot be stored, as a sentence for the user; nothing when all can.
std::optional<std::string> CheckOptions(const OptionsValues& values);
// The same for the billing period's values alone.
std::optional<std::string> CheckPeriod(const OptionsValues& values);

// Apply: writes every control to the settings in one write, in the dialog's order, then hands
// the effects to the running program. A write the system refuses changes no key and has no
// effect.
std::optional<ApplyFailure> ApplyOptions(Settings& settings, const OptionsValues& values,
                                         char decimalSeparator, OptionsEffects& effects);

// The log file chosen in the save dialog: ".log" is added unless the name holds ".LOG" in
// any letter case.
std::string WithLogExtension(const std::string& chosen);

// The opacity text: the percentage of 255, fraction dropped, followed by "%".
std::string OpacityPercent(int position);

}  // namespace kestrova
