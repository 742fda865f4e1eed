/*
 * Combines the period's figures with the budget limits and state into what gets published: money
 * left, allowance left, the largest share used, and a level. The share starts at zero and is
 * raised by each limit in force (prepaid spending, the money budget, the allowance), then turned
 * into percent and a LimitLevel.
 */
#include "publish/published_figures.h"

#include <algorithm>

#include "budget/allowance_view.h"
#include "budget/budget_watch.h"

namespace kestrova {

PublishedFigures PublishedFiguresOf(const PeriodFigures& period, const BudgetLimits& limits,
                                    const BudgetState& budget) {
    PublishedFigures out;
    out.period = period;
    double share = 0;
    // For a prepaid account, money left comes from MoneyLeftAt, and the spent share is measured
    // against what was credited. A credit of zero skips that share, which avoids dividing by zero.
    if (budget.prepaid) {
        const double left = MoneyLeftAt(budget, period);
        out.moneyLeft = left;
        if (budget.credited > 0)
            share = std::max(share, (budget.credited - left) / budget.credited);
    } else if (limits.money > 0) {
        // With a budget, 100 budgeted and 30 spent gives 70; overspending gives a negative value.
        out.moneyLeft = limits.money - period.money;
    }
    // The budget's share counts even on a prepaid account; spending 30 of a 100 budget gives 0.3.
    if (limits.money > 0) share = std::max(share, period.money / limits.money);
    // With what was carried into the period and the operator's figure, without the free hours.
    if (const AllowanceView view = AllowanceViewOf(period, limits, budget); view.allowance) {
        out.allowanceLeft = view.leftBytes;
        share = std::max(share, view.usedBytes / view.allowanceBytes);
    }
    out.percentUsed = share * 100;
    // Only the first threshold is compared. With thresholds {80, 95}, 85 % is Warning, and 100 %
    // or more is Critical whatever the thresholds.
    if (out.percentUsed >= 100)
        out.level = LimitLevel::Critical;
    else if (!limits.thresholds.empty() && out.percentUsed >= limits.thresholds.front())
        out.level = LimitLevel::Warning;
    return out;
}

std::string_view LevelName(LimitLevel level) {
    switch (level) {
        case LimitLevel::Warning:
            return "warning";
        case LimitLevel::Critical:
            return "critical";
        case LimitLevel::Ok:
            break;
    }
    return "ok";
}

}  // namespace kestrova
