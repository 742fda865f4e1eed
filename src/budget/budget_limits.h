#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"

namespace kestrova {

// What the user set in the Budget section of Config.ini.
struct BudgetLimits {
    double money = 0;             // the budget of a period; 0: none
    std::int64_t megabytes = 0;   // the data allowance of a period; 0: none
    std::vector<int> thresholds;  // percentages, ascending, each once
    bool hangUp = false;          // end the paid link at 100 %
    int rolloverPercent = 0;      // of the allowance left at a period's end, added to the next
    bool todayNotice = false;     // tell once a day when the day's share is used up

    bool Any() const { return money > 0 || megabytes > 0; }
};

inline constexpr std::string_view kDefaultThresholds = setting::BudgetThresholds.fallback;

// Percentages separated by ";" (blanks allowed), each 1 to 1000; nullopt when the text is not
// such a list. The result is ascending, without repeats.
std::optional<std::vector<int>> ParseThresholds(std::string_view text);
// The list as Config.ini holds it: "80;100".
std::string ThresholdsText(const std::vector<int>& thresholds);
// A budget as typed or stored: a decimal with "." or ",", not negative; an empty text is 0.
std::optional<double> ParseBudgetMoney(std::string_view text);

// The limits as the settings hold them now. A value that cannot be read counts as unset (a
// list of thresholds as the default), and its message goes to `problems`.
BudgetLimits ReadBudgetLimits(const Settings& settings, std::vector<std::string>* problems);

}  // namespace kestrova
