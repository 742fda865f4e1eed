/*
 * Reads the Budget settings into BudgetLimits. Each value is checked, and one that cannot be read
 * falls back to unset, or to the default list for thresholds. Its message goes to the problem list
 * when the caller gave one.
 */
#include "budget/budget_limits.h"

#include <algorithm>

#include "base/number_format.h"
#include "base/settings_table.h"
#include "base/words.h"

namespace kestrova {

std::optional<std::vector<int>> ParseThresholds(std::string_view text) {
    std::vector<int> result;
    while (true) {
        // The text is split on each ';', and every piece must read as 1 to 1000, or the whole list
        // is refused.
        const std::size_t end = text.find(';');
        const std::optional<int> percent = ParseInt(text.substr(0, end));
        if (!percent || *percent < 1 || *percent > 1000) return std::nullopt;
        result.push_back(*percent);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    // Sorted with repeats removed: "100;80;80" gives 80 and 100.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

std::string ThresholdsText(const std::vector<int>& thresholds) {
    std::string text;
    for (int percent : thresholds) {
        if (!text.empty()) text += ';';
        text += std::to_string(percent);
    }
    return text;
}

std::optional<double> ParseBudgetMoney(std::string_view text) {
    // An empty text, or one of only blanks and tabs, is a budget of 0, that is none, not an error.
    if (text.find_first_not_of(" \t") == std::string_view::npos) return 0.0;
    const std::optional<double> value = ParseDecimal(text);
    // A negative value or one above 1e12 is refused.
    if (!value || *value < 0 || *value > 1e12) return std::nullopt;
    return value;
}

BudgetLimits ReadBudgetLimits(const Settings& settings, std::vector<std::string>* problems) {
    BudgetLimits limits;
    // Messages are dropped when problems is null.
    auto report = [problems](std::string message) {
        if (problems) problems->push_back(std::move(message));
    };
    const std::string money = settings.Text(setting::BudgetMoney);
    if (const std::optional<double> value = ParseBudgetMoney(money))
        limits.money = *value;
    else
        report(Filled(Word("Budget",
                           "Неверное значение бюджета в Config.ini: \"%1\". Бюджет не "
                           "учитывается."),
                      {money}));
    if (const std::optional<std::string> problem = settings.Problem(setting::BudgetMegabytes))
        report(*problem);
    // A negative allowance counts as none.
    limits.megabytes = std::max(0, settings.Integer(setting::BudgetMegabytes));
    const std::string thresholds = settings.Text(setting::BudgetThresholds);
    if (std::optional<std::vector<int>> parsed = ParseThresholds(thresholds)) {
        limits.thresholds = std::move(*parsed);
    } else {
        // Dereferenced without a check: the default text must itself be a valid list.
        limits.thresholds = *ParseThresholds(kDefaultThresholds);
        report(Filled(Word("Budget",
                           "Неверные пороги бюджета в Config.ini: \"%1\". Взяты пороги "
                           "%2."),
                      {thresholds, std::string(kDefaultThresholds)}));
    }
    limits.hangUp = settings.Flag(setting::BudgetHangUp);
    if (const std::optional<std::string> problem = settings.Problem(setting::BudgetRollover))
        report(*problem);
    // Clamped to 0 to 100 percent, after any problem of the setting was reported.
    limits.rolloverPercent = std::clamp(settings.Integer(setting::BudgetRollover), 0, 100);
    limits.todayNotice = settings.Flag(setting::BudgetTodayNotice);
    return limits;
}

}  // namespace kestrova
