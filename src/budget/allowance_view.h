#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/period_figures.h"
#include "budget/budget_limits.h"
#include "budget/budget_state.h"

namespace kestrova {

// What the allowance and the money budget leave for the period and for today.
//
// The period's allowance is the one set now plus what was carried over into it at its turn: a
// changed allowance counts for the whole period, as a new pack from the operator would, and
// leaves the amount carried (fixed at the turn, kept in the budget state) as it was. The use is
// the counted bytes (without the free hours) plus the operator's correction.
//
// Today's share is fixed at the day's start: what was left at 00:00 divided by the days left,
// today included. What is shown is that share less today's use, so that it shrinks to zero as
// the day goes on, and the notice comes when it is gone. A share made from what is left now
// would shrink by only 1/(days left) of each byte used and never reach zero.
struct AllowanceView {
    bool allowance = false;     // an allowance is set; the byte figures below are zeros otherwise
    double allowanceBytes = 0;  // the period's allowance with what was carried into it
    double carriedBytes = 0;
    double usedBytes = 0;        // counted bytes with the operator's correction
    double leftBytes = 0;        // below zero once exceeded
    double correctionBytes = 0;  // what the operator's figure adds (or takes, below zero)
    int daysLeft = 0;            // today included; 0 for a period that does not hold today
    // For a period holding today: the day's share and what is left of it (never below zero).
    std::optional<double> todayShareBytes, todayLeftBytes;
    std::optional<double> todayShareMoney, todayLeftMoney;  // with a money budget
};

AllowanceView AllowanceViewOf(const PeriodFigures& figures, const BudgetLimits& limits,
                              const BudgetState& state);

// What the period's allowance gains at its turn from the period before (`before`, whose figures
// the state knew as its current period): the rollover's share of what was left, in bytes.
std::int64_t CarriedInto(const PeriodFigures& before, const BudgetLimits& limits,
                         const BudgetState& state);

// "312 МБ": whole megabytes (one decimal below 10), rounded down so that no more is promised
// than there is.
std::string ShareMegabytesText(double bytes, char separator);

// For the history: the operator's correction of the period's use and what was carried into it,
// one line each ending in a newline; none where neither is kept for the period.
std::string AdjustmentLines(const PeriodFigures& figures, const BudgetState& state, char separator);

// The lines the tray hint, the floating window and the report show after the projection, each
// ending in a newline; none without an allowance or a budget.
struct MoneyWriting;
std::string AllowanceLines(const AllowanceView& view, const MoneyWriting& writing);

}  // namespace kestrova
