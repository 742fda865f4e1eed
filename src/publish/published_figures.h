#pragma once

#include <optional>
#include <string_view>

#include "base/period_figures.h"
#include "budget/budget_limits.h"
#include "budget/budget_state.h"

namespace kestrova {

// How near the limits the period is: below the first threshold, at or past it, at 100 %.
enum class LimitLevel { Ok, Warning, Critical };

// The billing period's figures with what the budget makes of them, as the status bars, the
// metrics and the household's dashboard read them.
struct PublishedFigures {
    PeriodFigures period;
    // The money on a prepaid account, else what the period's budget has left; none without
    // either. Below zero once overspent.
    std::optional<double> moneyLeft;
    // The allowance's bytes not yet used (received and sent together), none without one; below
    // zero once exceeded.
    std::optional<double> allowanceLeft;
    // The largest share used, in percent, of the budget, the allowance and the money put on the
    // account; 0 without any of them.
    double percentUsed = 0;
    LimitLevel level = LimitLevel::Ok;
};

PublishedFigures PublishedFiguresOf(const PeriodFigures& period, const BudgetLimits& limits,
                                    const BudgetState& budget);

// "ok", "warning", "critical": Waybar's classes.
std::string_view LevelName(LimitLevel level);

}  // namespace kestrova
