#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/period_figures.h"
#include "budget/allowance_view.h"
#include "budget/budget_limits.h"
#include "budget/budget_state.h"

namespace kestrova {

// One alert for the user: a notification's summary and body.
struct BudgetNotice {
    std::string title;
    std::string text;
    // The limit was reached just now and the settings ask to end the paid link.
    bool hangUp = false;
};

// How money is written in the alerts: two decimals with the user's separator, then the unit.
struct MoneyWriting {
    char separator = ',';
    std::string unit = "р.";
};

// The budget, the allowance and the prepaid balance against a billing period's figures. Each
// threshold is alerted once per period; the marks and the balance are kept in a file of their
// own, written (atomically) only when they change, so that a restart or a kill gives no alert
// twice and loses no money metered. Another period (a new one, or another start day), or a
// raised budget, allowance or balance, makes the thresholds no longer reached ready to alert
// again; a period seen before under another start day keeps what it was told. The balance is
// what was credited less the money metered since, whatever the period.
class BudgetWatch {
public:
    explicit BudgetWatch(std::filesystem::path stateFile);

    // After each metering tick: the alerts now due, the most urgent last. `before` gives the
    // figures of the period before the current one; it is asked only at a period's turn, for
    // the allowance carried over.
    std::vector<BudgetNotice> Update(const PeriodFigures& figures, const BudgetLimits& limits,
                                     const MoneyWriting& writing,
                                     const std::function<PeriodFigures()>& before = {});
    // True when Update would change nothing and alert nothing, so that the tick need not make
    // the period's figures: no budget, allowance or balance, these limits already taken in, the
    // period beginning on `periodFirst` already known, and everything stored.
    bool AtRest(const BudgetLimits& limits, const CalendarDay& periodFirst) const;

    // The prepaid balance. SetBalance takes the balance as the operator tells it (and drops
    // what was metered before); TopUp adds to what is left. The period's figures are those of
    // the moment, from which on the metered money counts.
    void SetBalance(double balance, const PeriodFigures& figures);
    void TopUp(double amount, const PeriodFigures& figures);
    // Forgets the balance.
    void ClearBalance();
    // The allowance's use in the current period as the operator counts it (received and sent
    // together, in bytes), from now on in place of the program's own count; the ledger keeps
    // what was metered. Negative: the correction is dropped.
    void SetOperatorFigure(std::int64_t bytes, const PeriodFigures& figures);
    bool Prepaid() const { return state_.prepaid; }
    // Credited minus metered since; may go below zero.
    double MoneyLeft() const { return state_.credited - state_.spent; }

    const BudgetState& State() const { return state_; }
    // Grows whenever the state changes: what publishes it compares this count with the one it
    // last saw instead of the state. Atomic: read on the tick thread as well.
    std::uint64_t Changes() const { return changes_.load(std::memory_order_relaxed); }
    // The write failures since the last call, each a sentence for the user.
    std::vector<std::string> TakeMessages();

private:
    void CountSpent(const PeriodFigures& figures);
    // Fixes the allowance carried into the period of `figures` from the one the state knew.
    void CarryOver(const PeriodFigures& figures, const BudgetLimits& limits,
                   const std::function<PeriodFigures()>& before);
    // The notices "today's share used up", once a day each.
    void TellToday(const PeriodFigures& figures, const BudgetLimits& limits,
                   const MoneyWriting& writing, std::vector<BudgetNotice>& notices);
    // Moves the marks to the period of `figures`.
    void SwitchPeriod(const PeriodFigures& figures);
    void RearmBalanceMarks();
    void Save();

    std::filesystem::path file_;
    BudgetState state_;
    BudgetState saved_;
    BudgetState counted_;  // the state as changes_ last counted it
    std::atomic<std::uint64_t> changes_{0};
    std::vector<std::string> messages_;
    bool writeFailed_ = false;
    bool rearmAllowance_ = false;  // the operator's figure changed the use
};

// What a balance kept in `state` has left once the figures' money metered since it was last
// brought up to date is taken off, without changing the state: what another process (the
// report, the status bar) reads from the file the running program keeps.
double MoneyLeftAt(const BudgetState& state, const PeriodFigures& figures);

// "1 234,50р." without grouping: "1234,50р.".
std::string MoneyText(double value, const MoneyWriting& writing);

}  // namespace kestrova
