#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/period_figures.h"

namespace kestrova {

// The alerts given in another period that holds today, as another start day makes it: changing
// the start day back finds them again.
struct OtherPeriodMarks {
    CalendarDay first, last;
    std::vector<int> moneyMarks, allowanceMarks;
    bool moneyOver = false, allowanceOver = false, projectionWarned = false;

    friend bool operator==(const OtherPeriodMarks&, const OtherPeriodMarks&) = default;
};

// What the budget remembers between two runs of the program: the alerts already given in the
// current period (so that a restart gives none again), and the prepaid balance.
struct BudgetState {
    CalendarDay period;  // the first day of the period the marks below belong to
    bool periodKnown = false;
    CalendarDay periodLast;  // its last day; unknown in a file of an older program
    bool periodLastKnown = false;
    std::vector<OtherPeriodMarks> otherPeriods;

    double budget = 0;            // the budget the money marks were given against
    std::vector<int> moneyMarks;  // the percentages of the budget alerted in the period
    bool moneyOver = false;       // the period's money reached the budget
    std::int64_t allowance = 0;   // the allowance the byte marks were given against, in MB
    std::vector<int> allowanceMarks;
    bool allowanceOver = false;
    bool projectionWarned = false;

    // The prepaid balance: what was credited (the balance entered, plus top-ups since) and what
    // was metered since it was entered; money left is the difference.
    bool prepaid = false;
    double credited = 0;
    double spent = 0;
    // The day `spent` was last brought up to date and that day's money then: whatever was
    // metered beyond it (on that day and the days after) is still to be taken off, also after a
    // kill. Kept by day, as a day's money does not depend on where the billing period begins.
    bool seenDayKnown = false;
    CalendarDay seenDay;
    double seenDayMoney = 0;
    // As an older program kept it: the period's money then, and the period's first day. Read
    // once, until the day above is known.
    bool seenPeriodKnown = false;
    double seenMoney = 0;
    CalendarDay seenPeriod;
    std::vector<int> balanceMarks;  // the percentages of `credited` spent and alerted
    bool balanceOver = false;

    // The operator's figure of the allowance used, for the period beginning `correctionPeriod`:
    // what the operator counted then and what the program had counted at that moment. From then
    // on the period's use is the program's count plus the difference; the ledger stays as
    // metered.
    bool correctionKnown = false;
    CalendarDay correctionPeriod;
    std::int64_t operatorBytes = 0;
    std::int64_t countedAtCorrection = 0;
    // The allowance carried over into the period beginning `carriedPeriod`, fixed at the period's
    // turn (the share of the allowance left in the period before).
    bool carriedKnown = false;
    CalendarDay carriedPeriod;
    std::int64_t carriedBytes = 0;
    // The last days the notice "today's share used up" was given, for bytes and for money.
    bool todayBytesToldKnown = false;
    CalendarDay todayBytesTold;
    bool todayMoneyToldKnown = false;
    CalendarDay todayMoneyTold;

    friend bool operator==(const BudgetState&, const BudgetState&) = default;
};

// The state as its file holds it: one "Key=Value" line each, numbers with ".".
std::string BudgetStateText(const BudgetState& state);
// The state read from its text; a line that cannot be read leaves its value as it was.
BudgetState ParseBudgetState(const std::string& text);

// The state's file in the data folder.
std::filesystem::path BudgetStateFile(const std::filesystem::path& dataFolder);

}  // namespace kestrova
