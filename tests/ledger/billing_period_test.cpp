#include "ledger/billing_period.h"

#include <gtest/gtest.h>

#include "ledger/calendar.h"

namespace kestrova {
namespace {

struct PeriodCase {
    int startDay;
    CalendarDay date;
    CalendarDay first, last;
};

// Start days 1, 15, 29 and 31 against January, February (leap and not), March and December.
const PeriodCase kCases[] = {
    {1, {2026, 1, 1}, {2026, 1, 1}, {2026, 1, 31}},
    {1, {2024, 2, 29}, {2024, 2, 1}, {2024, 2, 29}},
    {1, {2026, 12, 31}, {2026, 12, 1}, {2026, 12, 31}},
    {0, {2026, 3, 5}, {2026, 3, 1}, {2026, 3, 31}},      // not a day: the calendar month
    {15, {2026, 1, 14}, {2025, 12, 15}, {2026, 1, 14}},  // across the year
    {15, {2026, 1, 15}, {2026, 1, 15}, {2026, 2, 14}},
    {15, {2026, 2, 20}, {2026, 2, 15}, {2026, 3, 14}},
    {15, {2026, 12, 15}, {2026, 12, 15}, {2027, 1, 14}},
    {29, {2025, 2, 28}, {2025, 2, 28}, {2025, 3, 28}},  // no 29th: the last day
    {29, {2025, 2, 27}, {2025, 1, 29}, {2025, 2, 27}},
    {29, {2024, 2, 28}, {2024, 1, 29}, {2024, 2, 28}},  // leap year: the 29th exists
    {29, {2024, 2, 29}, {2024, 2, 29}, {2024, 3, 28}},
    {29, {2026, 3, 29}, {2026, 3, 29}, {2026, 4, 28}},
    {31, {2026, 1, 31}, {2026, 1, 31}, {2026, 2, 27}},
    {31, {2026, 2, 28}, {2026, 2, 28}, {2026, 3, 30}},
    {31, {2024, 2, 28}, {2024, 1, 31}, {2024, 2, 28}},
    {31, {2024, 2, 29}, {2024, 2, 29}, {2024, 3, 30}},
    {31, {2026, 3, 30}, {2026, 2, 28}, {2026, 3, 30}},
    {31, {2026, 3, 31}, {2026, 3, 31}, {2026, 4, 29}},
    {31, {2026, 12, 30}, {2026, 11, 30}, {2026, 12, 30}},
    {31, {2026, 12, 31}, {2026, 12, 31}, {2027, 1, 30}},  // across the year
};

TEST(BillingPeriod, TableOfStartDaysAndDates) {
    for (const PeriodCase& c : kCases) {
        const BillingPeriod period = PeriodHolding(c.date, c.startDay);
        EXPECT_EQ(IsoDate(period.first), IsoDate(c.first))
            << "start " << c.startDay << ", " << IsoDate(c.date);
        EXPECT_EQ(IsoDate(period.last), IsoDate(c.last))
            << "start " << c.startDay << ", " << IsoDate(c.date);
    }
}

// Paging back never skips or overlaps a day, whatever the start day.
TEST(BillingPeriod, PeriodsBackFollowOneAnother) {
    for (int startDay : {1, 15, 28, 29, 30, 31}) {
        BillingPeriod period = PeriodHolding({2026, 3, 10}, startDay);
        for (int i = 0; i < 30; ++i) {
            const BillingPeriod before = PeriodBefore(period, startDay);
            ASSERT_EQ(IsoDate(AddDays(before.last, 1)), IsoDate(period.first)) << startDay;
            ASSERT_GE(before.Days(), 28);
            ASSERT_LE(before.Days(), 31);
            period = before;
        }
    }
}

}  // namespace
}  // namespace kestrova
