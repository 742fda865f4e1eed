#include "ledger/billing_period.h"

#include <gtest/gtest.h>

#include "ledger/calendar.h"
#include "ledger/period_rule.h"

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

struct DaysCase {
    int days;
    CalendarDay from, date;
    CalendarDay first, last;
};

const DaysCase kDaysCases[] = {
    // 30 days from the 31st of January: across February into March.
    {30, {2026, 1, 31}, {2026, 1, 31}, {2026, 1, 31}, {2026, 3, 1}},
    {30, {2026, 1, 31}, {2026, 3, 1}, {2026, 1, 31}, {2026, 3, 1}},
    {30, {2026, 1, 31}, {2026, 3, 2}, {2026, 3, 2}, {2026, 3, 31}},
    {30, {2026, 1, 31}, {2026, 4, 1}, {2026, 4, 1}, {2026, 4, 30}},
    // Before the date: the periods counted backwards from it.
    {30, {2026, 1, 31}, {2026, 1, 30}, {2026, 1, 1}, {2026, 1, 30}},
    {30, {2026, 1, 31}, {2025, 12, 31}, {2025, 12, 2}, {2025, 12, 31}},
    // 28 days across February, in a leap year and in a common one.
    {28, {2024, 1, 20}, {2024, 2, 17}, {2024, 2, 17}, {2024, 3, 15}},
    {28, {2024, 1, 20}, {2024, 3, 15}, {2024, 2, 17}, {2024, 3, 15}},
    {28, {2026, 1, 20}, {2026, 2, 17}, {2026, 2, 17}, {2026, 3, 16}},
    {28, {2026, 1, 20}, {2026, 3, 17}, {2026, 3, 17}, {2026, 4, 13}},
    {28, {2024, 2, 1}, {2024, 2, 29}, {2024, 2, 29}, {2024, 3, 27}},
    {28, {2026, 2, 1}, {2026, 3, 1}, {2026, 3, 1}, {2026, 3, 28}},
    // One day, after the date and long before it.
    {1, {2026, 5, 5}, {2026, 12, 31}, {2026, 12, 31}, {2026, 12, 31}},
    {1, {2026, 5, 5}, {2026, 1, 1}, {2026, 1, 1}, {2026, 1, 1}},
    // 366 days: a leap year whole, then across a year end, and the one before.
    {366, {2024, 1, 1}, {2024, 12, 31}, {2024, 1, 1}, {2024, 12, 31}},
    {366, {2024, 1, 1}, {2025, 1, 1}, {2025, 1, 1}, {2026, 1, 1}},
    {366, {2024, 1, 1}, {2023, 12, 31}, {2022, 12, 31}, {2023, 12, 31}},
};

TEST(PeriodRule, TableOfPeriodsOfDays) {
    for (const DaysCase& c : kDaysCases) {
        const BillingPeriod period = PeriodRule::EveryDays(c.days, c.from).Holding(c.date);
        const std::string trace =
            std::to_string(c.days) + " days from " + IsoDate(c.from) + ", " + IsoDate(c.date);
        EXPECT_EQ(IsoDate(period.first), IsoDate(c.first)) << trace;
        EXPECT_EQ(IsoDate(period.last), IsoDate(c.last)) << trace;
    }
}

// The monthly rule answers as the start day's arithmetic above.
TEST(PeriodRule, MonthlyRuleIsTheStartDays) {
    for (const PeriodCase& c : kCases) {
        const BillingPeriod period = PeriodRule::Monthly(c.startDay).Holding(c.date);
        EXPECT_EQ(period, PeriodHolding(c.date, c.startDay)) << IsoDate(c.date);
    }
    EXPECT_EQ(PeriodRule::Monthly(15).StartingIn(2026, 1), PeriodStartingIn(2026, 1, 15));
}

TEST(PeriodRule, PeriodsOfDaysBackFollowOneAnother) {
    for (int days : {1, 28, 30, 31, 366}) {
        const PeriodRule rule = PeriodRule::EveryDays(days, {2026, 1, 31});
        BillingPeriod period = rule.Holding({2026, 3, 10});
        for (int i = 0; i < 40; ++i) {
            const BillingPeriod before = rule.Before(period);
            ASSERT_EQ(IsoDate(AddDays(before.last, 1)), IsoDate(period.first)) << days;
            ASSERT_EQ(before.Days(), days);
            period = before;
        }
    }
}

// `--period YYYY-MM`: the first period beginning in the month, else the one holding its 1st.
TEST(PeriodRule, PeriodStartingInAMonth) {
    const PeriodRule thirty = PeriodRule::EveryDays(30, {2026, 1, 31});
    EXPECT_EQ(thirty.StartingIn(2026, 3), (BillingPeriod{{2026, 3, 2}, {2026, 3, 31}}));
    EXPECT_EQ(thirty.StartingIn(2026, 4), (BillingPeriod{{2026, 4, 1}, {2026, 4, 30}}));
    EXPECT_EQ(thirty.StartingIn(2026, 2), (BillingPeriod{{2026, 1, 31}, {2026, 3, 1}}));
    EXPECT_EQ(PeriodRule::EveryDays(1, {2026, 5, 5}).StartingIn(2026, 3),
              (BillingPeriod{{2026, 3, 1}, {2026, 3, 1}}));
    EXPECT_EQ(PeriodRule::EveryDays(10, {2026, 1, 5}).StartingIn(2026, 1),
              (BillingPeriod{{2026, 1, 5}, {2026, 1, 14}}));
}

}  // namespace
}  // namespace kestrova
