/*
 * Tests how today's share of a traffic or money allowance is derived from a period's figures, and
 * how BudgetWatch carries an unused part into the next period and keeps the carried amount, the
 * operator's figure and the daily notice across restarts. April builds a 30-day period whose
 * earlier use sits on the 1st, May builds the 31-day period after it, and Allowance builds limits
 * with the daily notice on. AllowanceViewOf and CarriedInto are checked on figures, limits and
 * state alone. The BudgetWatch tests write budget.ini in a temporary folder and reopen it to stand
 * for a restart.
 */
#include "budget/allowance_view.h"

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "budget/budget_watch.h"

namespace kestrova {
namespace {

// The program's megabyte, so every expected share in bytes is a whole multiple of 1,048,576.
constexpr std::uint64_t kMB = 1024 * 1024;

// April 2026 under the monthly rule from day 1: 30 days, today the `todayNumber`th. The bytes
// before today lie on the 1st; `today` are today's.
PeriodFigures April(int todayNumber, std::uint64_t before, std::uint64_t today,
                    double moneyBefore = 0, double moneyToday = 0) {
    PeriodFigures p;
    p.first = {2026, 4, 1};
    p.last = {2026, 4, 30};
    p.daysInPeriod = 30;
    p.elapsedDays = todayNumber;
    p.today = CalendarDay{2026, 4, todayNumber};
    for (int day = 1; day <= 30; ++day) {
        DayFigures& d = p.days.emplace_back();
        d.date = {2026, 4, day};
        // With todayNumber 1 no day lies before today, so `before` is dropped rather than put on
        // the 1st.
        if (day == 1 && todayNumber > 1) {
            d.bytesIn = before;
            d.money = moneyBefore;
        }
        if (day == todayNumber) {
            d.bytesIn += today;
            d.money += moneyToday;
        }
        // The period totals are the sums of the days, so figures read from either agree.
        p.bytesIn += d.bytesIn;
        p.money += d.money;
    }
    return p;
}

BudgetLimits Allowance(std::int64_t megabytes, int rollover = 0, double money = 0) {
    // Fields in order: money, megabytes, the thresholds 80 and 100, and no hang-up; a zero money
    // or megabytes gives no share of that kind, as the money-only case below shows.
    BudgetLimits limits{money, megabytes, {80, 100}, false};
    limits.rolloverPercent = rollover;
    limits.todayNotice = true;
    return limits;
}

TEST(AllowanceViewTest, TodaysShareIsWhatWasLeftAtTheDaysStartOverTheDaysLeftAndShrinksWithUse) {
    const MoneyWriting writing{',', "р."};
    struct Case {
        const char* what;
        std::uint64_t before, today;
        double left;  // of today's share, in bytes
        const char* line;
    } cases[] = {
        // 600 MB of 1,000 left on day 11 of 30: 600 / 20 days, today included.
        {"day 11, nothing used today", 400 * kMB, 0, 30.0 * kMB, "Можно сегодня: 30 МБ\n"},
        {"a third of it used", 400 * kMB, 10 * kMB, 20.0 * kMB, "Можно сегодня: 20 МБ\n"},
        {"used up", 400 * kMB, 30 * kMB, 0, "Можно сегодня: 0 МБ\n"},
        {"used beyond", 400 * kMB, 45 * kMB, 0, "Можно сегодня: 0 МБ\n"},
        {"below 10 MB one decimal, rounded down", 400 * kMB, 25 * kMB + kMB / 4, 4.75 * kMB,
         "Можно сегодня: 4,7 МБ\n"},
        {"the allowance gone before today", 1100 * kMB, 0, 0, "Можно сегодня: 0 МБ\n"},
    };
    // Today's use is taken from the share fixed at the day's start: 10 MB used of 30 leaves 20,
    // use past the share shows 0, never a negative figure, and 25.25 MB used leaves 4.75 MB,
    // written 4,7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AllowanceView view =
            AllowanceViewOf(April(11, c.before, c.today), Allowance(1000), BudgetState{});
        // Day 11 of 30 leaves 30 - 11 + 1 = 20 days.
        EXPECT_EQ(view.daysLeft, 20);
        ASSERT_TRUE(view.todayLeftBytes);
        EXPECT_DOUBLE_EQ(*view.todayLeftBytes, c.left);
        EXPECT_EQ(AllowanceLines(view, writing), c.line);
    }
    // The figure `--report --json` gives: the program's megabyte of 1,048,576 bytes.
    EXPECT_EQ(*AllowanceViewOf(April(11, 400 * kMB, 0), Allowance(1000), {}).todayLeftBytes,
              31457280.0);
    // The last day may use all that is left.
    EXPECT_DOUBLE_EQ(*AllowanceViewOf(April(30, 900 * kMB, 0), Allowance(1000), {}).todayLeftBytes,
                     100.0 * kMB);
}

TEST(AllowanceViewTest, FreeBytesTheOperatorsFigureAndTheMoneyBudget) {
    // Free-hour bytes do not count: 100 MB of today's 110 were free.
    PeriodFigures free = April(11, 400 * kMB, 110 * kMB);
    // days[10] is 11 April; the free bytes go on that day and on the total alike, so of today's
    // 110 MB only 10 count and the share of 30 MB leaves 20.
    free.days[10].freeBytes = free.freeBytes = 100 * kMB;
    EXPECT_DOUBLE_EQ(*AllowanceViewOf(free, Allowance(1000), {}).todayLeftBytes, 20.0 * kMB);

    // The operator counted 500 MB where the program had 400: 100 MB more used from then on.
    BudgetState corrected;
    // Use becomes what was metered plus the operator's excess: 400 + (500 - 400) = 500 MB, leaving
    // 500 MB over 20 days, 25 MB a day.
    corrected.correctionKnown = true;
    corrected.correctionPeriod = {2026, 4, 1};
    corrected.operatorBytes = 500 * kMB;
    corrected.countedAtCorrection = 400 * kMB;
    const AllowanceView view = AllowanceViewOf(April(11, 400 * kMB, 0), Allowance(1000), corrected);
    EXPECT_DOUBLE_EQ(view.usedBytes, 500.0 * kMB);
    EXPECT_DOUBLE_EQ(*view.todayLeftBytes, 25.0 * kMB);
    // ... and only in its own period.
    corrected.correctionPeriod = {2026, 3, 1};
    EXPECT_DOUBLE_EQ(AllowanceViewOf(April(11, 400 * kMB, 0), Allowance(1000), corrected).usedBytes,
                     400.0 * kMB);

    // A budget of 1,236 with 412 spent before today: 41,20 a day for the 20 days left.
    const AllowanceView money =
        AllowanceViewOf(April(11, 0, 0, 412, 0), Allowance(0, 0, 1236), BudgetState{});
    // With megabytes 0 only the money share remains: (1,236 - 412) / 20 = 41.20, written with the
    // comma and suffix of MoneyWriting.
    EXPECT_FALSE(money.todayLeftBytes);
    EXPECT_EQ(AllowanceLines(money, {',', "р."}), "Можно сегодня: 41,20р.\n");
    // Spending 40 of today's 41.20 leaves 1.20.
    EXPECT_NEAR(
        *AllowanceViewOf(April(11, 0, 0, 412, 40), Allowance(0, 0, 1236), {}).todayLeftMoney, 1.2,
        1e-9);

    // A period that does not hold today has no share for it.
    PeriodFigures past = April(30, 400 * kMB, 0);
    // Without a today the period is over: no share and no line, even with both budgets set.
    past.today.reset();
    EXPECT_FALSE(AllowanceViewOf(past, Allowance(1000, 0, 1236), {}).todayLeftBytes);
    EXPECT_EQ(AllowanceLines(AllowanceViewOf(past, Allowance(1000, 0, 1236), {}), {}), "");
}

TEST(AllowanceViewTest, WhatAPeriodCarriesIntoTheNext) {
    BudgetState withCorrection;
    withCorrection.correctionKnown = true;
    withCorrection.correctionPeriod = {2026, 4, 1};
    withCorrection.operatorBytes = 700 * kMB;
    withCorrection.countedAtCorrection = 600 * kMB;
    BudgetState carriedBefore;
    carriedBefore.carriedKnown = true;
    carriedBefore.carriedPeriod = {2026, 4, 1};
    carriedBefore.carriedBytes = 100 * kMB;
    struct Case {
        const char* what;
        std::uint64_t used;
        int rollover;
        BudgetState state;
        std::int64_t carried;
    } cases[] = {
        {"50 % of 400 MB left", 600 * kMB, 50, {}, 200 * kMB},
        {"no rollover", 600 * kMB, 0, {}, 0},
        {"all of it", 600 * kMB, 100, {}, 400 * kMB},
        {"nothing left", 1200 * kMB, 100, {}, 0},
        {"the operator's figure counts", 600 * kMB, 50, withCorrection, 150 * kMB},
        {"what was carried in is part of what is left", 600 * kMB, 50, carriedBefore, 250 * kMB},
    };
    // Each ended period has no today. The carried part is the rollover percent of what was left,
    // never below zero: 50 % of 1,000 - 600 = 200 MB; with the operator's 700 MB, 50 % of 300 =
    // 150 MB; with 100 MB carried in, 50 % of 1,100 - 600 = 250 MB.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeriodFigures ended = April(30, c.used, 0);
        ended.today.reset();
        EXPECT_EQ(CarriedInto(ended, Allowance(1000, c.rollover), c.state), c.carried);
    }
}

// The period after April: May under the same rule, on its `todayNumber`th day.
PeriodFigures May(int todayNumber, std::uint64_t today = 0) {
    // An April on its 1st with nothing used gives zero totals; its days are then replaced by
    // May's.
    PeriodFigures p = April(1, 0, 0);
    p.first = {2026, 5, 1};
    p.last = {2026, 5, 31};
    p.daysInPeriod = 31;
    p.elapsedDays = todayNumber;
    p.today = CalendarDay{2026, 5, todayNumber};
    p.days.clear();
    for (int day = 1; day <= 31; ++day) p.days.push_back({.date = {2026, 5, day}});
    // todayNumber counts from 1, so its day sits at index todayNumber - 1.
    p.days[todayNumber - 1].bytesIn = p.bytesIn = today;
    return p;
}

TEST(AllowanceWatchTest, TheCarriedAmountIsFixedAtTheTurnAndKeptAcrossRestarts) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "budget.ini";
    const MoneyWriting writing{',', "р."};
    PeriodFigures april = April(30, 600 * kMB, 0);
    {
        BudgetWatch watch(file);
        watch.Update(april, Allowance(1000, 50), writing);
        int asked = 0;
        // The callback hands over the ended April when the period turns to May; it is called that
        // once, and the 50 % of 400 MB left is fixed in the state.
        watch.Update(May(1), Allowance(1000, 50), writing, [&] {
            ++asked;
            PeriodFigures ended = april;
            ended.today.reset();
            return ended;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(watch.State().carriedBytes, static_cast<std::int64_t>(200 * kMB));
        // May's allowance is the limit plus what was carried: 1,000 + 200 MB.
        EXPECT_DOUBLE_EQ(AllowanceViewOf(May(1), Allowance(1000, 50), watch.State()).allowanceBytes,
                         1200.0 * kMB);
    }
    // A restart, a changed allowance and a changed share: the same 200 MB carried, asked no more.
    BudgetWatch again(file);
    // The reopened file stands for a restart; the callback fails the test if called, since the
    // carried amount comes from the state, not from the new 10 % share.
    again.Update(May(2), Allowance(2000, 10), writing, [] {
        ADD_FAILURE() << "the period before is asked only at the turn";
        return PeriodFigures{};
    });
    const AllowanceView view = AllowanceViewOf(May(2), Allowance(2000, 10), again.State());
    EXPECT_DOUBLE_EQ(view.carriedBytes, 200.0 * kMB);
    // 2,000 MB plus the 200 MB fixed at the turn.
    EXPECT_DOUBLE_EQ(view.allowanceBytes, 2200.0 * kMB);
    // Only the first line of AllowanceLines is compared.
    EXPECT_EQ(AllowanceLines(view, writing).substr(0, AllowanceLines(view, writing).find('\n')),
              "Трафик по тарифу: 2200 МБ, в т. ч. перенесено: 200 МБ");
}

TEST(AllowanceWatchTest, TheOperatorsFigureCountsFromThenOnAndSurvivesARestart) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "budget.ini";
    const MoneyWriting writing{',', "р."};
    BudgetLimits limits = Allowance(1000);
    limits.todayNotice = false;
    {
        BudgetWatch watch(file);
        watch.Update(April(11, 400 * kMB, 0), limits, writing);
        // The operator's 850 MB is pinned to the 400 MB counted then, so later metering adds on
        // top of it.
        watch.SetOperatorFigure(850 * kMB, April(11, 400 * kMB, 0));
    }
    BudgetWatch again(file);
    // 10 MB metered since: 860 MB used, and the 80 % alert against the corrected use.
    const auto notices = again.Update(April(11, 400 * kMB, 10 * kMB), limits, writing);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "Израсходовано 80% трафика по тарифу");
    EXPECT_DOUBLE_EQ(
        AllowanceViewOf(April(11, 400 * kMB, 10 * kMB), Allowance(1000), again.State()).usedBytes,
        860.0 * kMB);
    // The operator's lower figure makes 80 % ready to alert again.
    again.SetOperatorFigure(100 * kMB, April(11, 400 * kMB, 10 * kMB));
    // Use is now 110 MB, 11 %, below the 80 % mark, so the mark is cleared and nothing is told.
    EXPECT_TRUE(again.Update(April(11, 400 * kMB, 10 * kMB), limits, writing).empty());
    EXPECT_TRUE(again.State().allowanceMarks.empty());
    // -1 removes the operator's figure, and use falls back to the metered 400 + 10 MB.
    again.SetOperatorFigure(-1, April(11, 400 * kMB, 10 * kMB));
    EXPECT_DOUBLE_EQ(
        AllowanceViewOf(April(11, 400 * kMB, 10 * kMB), Allowance(1000), again.State()).usedBytes,
        410.0 * kMB);
}

TEST(AllowanceWatchTest, TheDailyNoticeComesOncePerDayAcrossRestartsAndOnlyWhenAskedFor) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "budget.ini";
    const MoneyWriting writing{',', "р."};
    BudgetLimits off = Allowance(1000);
    off.todayNotice = false;
    {
        BudgetWatch watch(file);
        // With the notice off, 40 MB past the 30 MB share gives nothing.
        EXPECT_TRUE(watch.Update(April(11, 400 * kMB, 40 * kMB), off, writing).empty());
        // 29 MB is still under the share; 30 MB reaches it, with 1,000 - 430 = 570 MB left.
        EXPECT_TRUE(watch.Update(April(11, 400 * kMB, 29 * kMB), Allowance(1000), writing).empty());
        const auto notices = watch.Update(April(11, 400 * kMB, 30 * kMB), Allowance(1000), writing);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].title, "Трафик на сегодня израсходован");
        EXPECT_EQ(notices[0].text,
                  "На сегодня можно было 30 МБ, чтобы хватило до 30.04.2026. Осталось по "
                  "тарифу: 570 МБ.");
    }
    BudgetWatch again(file);
    // The notice already given for 11 April is kept in the file, so 50 MB gives none.
    EXPECT_TRUE(again.Update(April(11, 400 * kMB, 50 * kMB), Allowance(1000), writing).empty());
    // The next day has a share of its own.
    const auto nextDay = again.Update(April(12, 450 * kMB, 40 * kMB), Allowance(1000), writing);
    // On 12 April 550 MB is left over 19 days, under 29 MB a day, so 40 MB is past it.
    ASSERT_EQ(nextDay.size(), 1u);
    EXPECT_EQ(nextDay[0].title, "Трафик на сегодня израсходован");
    // Money: 1,236 with 453,20 spent before day 12 leaves 41,20 a day; used up.
    const auto money = again.Update(April(12, 0, 0, 453.2, 41.2), Allowance(0, 0, 1236), writing);
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].title, "Деньги на сегодня израсходованы");
}

}  // namespace
}  // namespace kestrova
