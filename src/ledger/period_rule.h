#pragma once

#include <string>

#include "base/period_figures.h"
#include "base/settings.h"
#include "ledger/billing_period.h"

namespace kestrova {

// How billing periods follow one another: from a day of each month (the calendar month for the
// 1st), or every `days` days from a date, as prepaid packs of 28 or 30 days run.
struct PeriodRule {
    static constexpr int kMostDays = 366;

    int startDay = 1;  // the monthly rule's day of the month, 1..31
    int days = 0;      // 0: the monthly rule; 1..366: periods of that many days
    CalendarDay from;  // the first day of one period of `days` days

    static PeriodRule Monthly(int startDay) { return {ValidStartDay(startDay), 0, {}}; }
    static PeriodRule EveryDays(int days, const CalendarDay& from) { return {1, days, from}; }
    bool IsMonthly() const { return days <= 0; }

    // For periods of `days` days, a day before `from` belongs to the periods counted backwards
    // from it, as the days after it to the periods counted onwards: `from` is one period's first
    // day among an endless row, not the beginning of time.
    BillingPeriod Holding(const CalendarDay& day) const;
    BillingPeriod Before(const BillingPeriod& period) const;
    // The monthly rule's period that begins in that calendar month; for periods of `days` days
    // the first that begins in it, or where none does (more days than the month has) the one
    // holding its first day.
    BillingPeriod StartingIn(int year, int month) const;

    friend bool operator==(const PeriodRule&, const PeriodRule&) = default;
};

// The rule Config.ini holds: PeriodDays and PeriodFrom (YYYY-MM-DD) when PeriodDays is set above
// 0, otherwise the monthly rule from PeriodStart. A PeriodDays that is not a whole number from 0
// to 366, or a PeriodFrom that is not a date while PeriodDays is set, gives the monthly rule and
// its message in `problem`.
PeriodRule StoredPeriodRule(const Settings& settings, std::string* problem = nullptr);

// The same, its message left with the ledger's problems, told once for the life of the process
// (in the main window's messages, on `--report`'s standard error).
PeriodRule StoredPeriodRuleTold(const Settings& settings);

}  // namespace kestrova
