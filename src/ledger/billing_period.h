#pragma once

#include "base/period_figures.h"

namespace kestrova {

// A billing period: from the day of the month the contract began to the day before the next
// such day. A start day past the month's end (29-31 in shorter months) falls on its last day;
// 1 is the calendar month.
struct BillingPeriod {
    CalendarDay first, last;
    friend bool operator==(const BillingPeriod&, const BillingPeriod&) = default;
    int Days() const;
    bool Holds(const CalendarDay& day) const { return first <= day && day <= last; }
};

// A stored start day outside 1..31 counts as 1.
int ValidStartDay(int startDay);
// The day a period begins in that calendar month.
CalendarDay PeriodStartIn(int year, int month, int startDay);
BillingPeriod PeriodHolding(const CalendarDay& day, int startDay);
BillingPeriod PeriodBefore(const BillingPeriod& period, int startDay);
// The period that begins in that calendar month.
BillingPeriod PeriodStartingIn(int year, int month, int startDay);

}  // namespace kestrova
