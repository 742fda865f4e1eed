/*
 * Works out billing periods that begin on a set day of each month, clamped to short months, and
 * finds the period that holds a day or comes before another period.
 */
#include "ledger/billing_period.h"

#include <algorithm>

#include "ledger/calendar.h"

namespace kestrova {

int BillingPeriod::Days() const {
    // Counts both ends: 15 Jan to 14 Feb gives 30 + 1 = 31.
    return DaysBetween(first, last) + 1;
}

int ValidStartDay(int startDay) {
    return startDay >= 1 && startDay <= 31 ? startDay : 1;
}

CalendarDay PeriodStartIn(int year, int month, int startDay) {
    // Start day 31 in February 2026 gives the 28th.
    return {year, month, std::min(ValidStartDay(startDay), DaysInMonth(year, month))};
}

BillingPeriod PeriodStartingIn(int year, int month, int startDay) {
    const CalendarDay first = PeriodStartIn(year, month, startDay);
    // December's period ends before the next year's January start.
    const CalendarDay next = month == 12 ? PeriodStartIn(year + 1, 1, startDay)
                                         : PeriodStartIn(year, month + 1, startDay);
    return {first, AddDays(next, -1)};
}

BillingPeriod PeriodHolding(const CalendarDay& day, int startDay) {
    if (day >= PeriodStartIn(day.year, day.month, startDay))
        return PeriodStartingIn(day.year, day.month, startDay);
    // A day before this month's start belongs to the period that began last month; January goes
    // back to December.
    return day.month == 1 ? PeriodStartingIn(day.year - 1, 12, startDay)
                          : PeriodStartingIn(day.year, day.month - 1, startDay);
}

BillingPeriod PeriodBefore(const BillingPeriod& period, int startDay) {
    return PeriodHolding(AddDays(period.first, -1), startDay);
}

}  // namespace kestrova
