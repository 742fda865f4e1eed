#include "budget/budget_watch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/temp_folder.h"

namespace kestrova {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

PeriodFigures Period(CalendarDay first, double money, std::uint64_t bytes = 0, int elapsed = 1) {
    PeriodFigures p;
    p.first = first;
    p.last = {first.year, first.month, 31};
    p.money = money;
    p.bytesIn = bytes;
    p.daysInPeriod = 31;
    p.elapsedDays = elapsed;
    p.moneyPerDay = money / elapsed;
    p.projectedMoney = money / elapsed * 31;
    // The days: the period's money all on today.
    p.today = CalendarDay{first.year, first.month, first.day + elapsed - 1};
    for (int day = first.day; day <= 31; ++day) {
        DayFigures& d = p.days.emplace_back();
        d.date = {first.year, first.month, day};
        if (d.date == *p.today) d.money = money;
    }
    return p;
}

BudgetLimits Limits(double money, std::int64_t megabytes = 0, bool hangUp = false) {
    return {money, megabytes, {80, 100}, hangUp};
}

std::vector<std::string> Titles(const std::vector<BudgetNotice>& notices) {
    std::vector<std::string> titles;
    for (const BudgetNotice& n : notices)
        titles.push_back(n.title + (n.hangUp ? " [hang up]" : ""));
    return titles;
}

class BudgetWatchTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / "budget.ini"; }
    std::vector<BudgetNotice> Run(BudgetWatch& watch, double money, const BudgetLimits& limits,
                                  CalendarDay first = kDecember) {
        return watch.Update(Period(first, money), limits, writing);
    }

    static constexpr CalendarDay kDecember{2026, 12, 1};
    static constexpr CalendarDay kJanuary{2027, 1, 1};
    testing::TempFolder folder;
    MoneyWriting writing{',', "р."};
};

TEST_F(BudgetWatchTest, EachThresholdOncePerPeriodKeptAcrossRestartsAndReArmedByANewPeriod) {
    {
        BudgetWatch watch(File());
        EXPECT_TRUE(Run(watch, 0.5, Limits(1)).empty());
        const auto at80 = Run(watch, 0.81, Limits(1));
        ASSERT_EQ(Titles(at80), std::vector<std::string>{"Израсходовано 80% бюджета"});
        EXPECT_EQ(at80[0].text, "С 01.12.2026 израсходовано 0,81р. при бюджете 1,00р.");
        EXPECT_TRUE(Run(watch, 0.9, Limits(1)).empty());
        EXPECT_EQ(Titles(Run(watch, 1.02, Limits(1))), std::vector<std::string>{"Бюджет исчерпан"});
        EXPECT_TRUE(Run(watch, 1.5, Limits(1)).empty());
    }
    // A restart (or a kill: the file was written as the marks were made) adds none.
    BudgetWatch again(File());
    EXPECT_TRUE(Run(again, 1.6, Limits(1)).empty());
    // A new period starts from nothing and alerts again.
    EXPECT_TRUE(Run(again, 0.1, Limits(1), kJanuary).empty());
    EXPECT_EQ(Titles(Run(again, 0.85, Limits(1), kJanuary)),
              std::vector<std::string>{"Израсходовано 80% бюджета"});
}

TEST_F(BudgetWatchTest, ARaisedBudgetReArmsWhatItNoLongerReachesALoweredOneKeepsTheMarks) {
    BudgetWatch watch(File());
    Run(watch, 1.1, Limits(1));  // 80 and 100 given at once: one notice, the highest
    EXPECT_EQ(watch.State().moneyMarks, (std::vector<int>{80, 100}));
    // Raised to 1.30: 1.10 is 85 %, so 100 is ready again, 80 is not.
    EXPECT_TRUE(Run(watch, 1.1, Limits(1.3)).empty());
    EXPECT_EQ(watch.State().moneyMarks, (std::vector<int>{80}));
    EXPECT_EQ(Titles(Run(watch, 1.31, Limits(1.3))), std::vector<std::string>{"Бюджет исчерпан"});
    // Lowered: nothing given twice.
    EXPECT_TRUE(Run(watch, 1.31, Limits(1.2)).empty());
}

TEST_F(BudgetWatchTest, SeveralThresholdsReachedInOneTickGiveOneNotice) {
    BudgetWatch watch(File());
    const auto notices = Run(watch, 5, Limits(1));
    EXPECT_EQ(Titles(notices), std::vector<std::string>{"Бюджет исчерпан"});
}

TEST_F(BudgetWatchTest, TheAllowanceCountsBothDirections) {
    BudgetWatch watch(File());
    const BudgetLimits limits = Limits(0, 10);
    EXPECT_TRUE(watch
                    .Update(Period(kDecember, 0, static_cast<std::uint64_t>(7.9 * kMegabyte)),
                            limits, writing)
                    .empty());
    PeriodFigures p = Period(kDecember, 0, static_cast<std::uint64_t>(7.9 * kMegabyte));
    p.bytesOut = static_cast<std::uint64_t>(0.2 * kMegabyte);
    const auto notices = watch.Update(p, limits, writing);
    ASSERT_EQ(Titles(notices), std::vector<std::string>{"Израсходовано 80% трафика по тарифу"});
    EXPECT_EQ(notices[0].text, "С 01.12.2026 принято и передано 8,10 МБ из 10 МБ.");
}

TEST_F(BudgetWatchTest, HangUpOnceWhenALimitIsReachedAndOnlyWhenAskedFor) {
    BudgetWatch watch(File());
    EXPECT_EQ(Titles(Run(watch, 1.0, Limits(1, 0, true))),
              (std::vector<std::string>{"Бюджет исчерпан", "Бюджет исчерпан [hang up]"}));
    EXPECT_TRUE(Run(watch, 1.2, Limits(1, 0, true)).empty());  // reconnected by hand: left alone

    // The allowance used up hangs up once; raised above the use, it hangs up again at its end.
    const auto bytes = [this](BudgetWatch& w, double megabytes, std::int64_t allowance) {
        return Titles(
            w.Update(Period(kDecember, 0, static_cast<std::uint64_t>(megabytes * kMegabyte)),
                     Limits(0, allowance, true), writing));
    };
    testing::TempFolder traffic;
    BudgetWatch byBytes(traffic.Path() / "budget.ini");
    EXPECT_EQ(bytes(byBytes, 1, 1),
              (std::vector<std::string>{"Трафик по тарифу исчерпан",
                                        "Трафик по тарифу исчерпан [hang up]"}));
    EXPECT_TRUE(bytes(byBytes, 1.5, 1).empty());
    EXPECT_TRUE(bytes(byBytes, 1.5, 2).empty());
    EXPECT_EQ(bytes(byBytes, 2, 2),
              (std::vector<std::string>{"Трафик по тарифу исчерпан",
                                        "Трафик по тарифу исчерпан [hang up]"}));

    testing::TempFolder other;
    BudgetWatch off(other.Path() / "budget.ini");
    EXPECT_EQ(Titles(off.Update(Period(kDecember, 1.0), Limits(1), writing)),
              std::vector<std::string>{"Бюджет исчерпан"});
}

TEST_F(BudgetWatchTest, TheProjectionWarnsOnceFromTheThirdDay) {
    BudgetWatch watch(File());
    // Day 1: 0.10 projects 3.10, above a budget of 2, but one day says too little.
    EXPECT_TRUE(watch.Update(Period(kDecember, 0.1, 0, 1), Limits(2), writing).empty());
    const auto notices = watch.Update(Period(kDecember, 0.3, 0, 3), Limits(2), writing);
    ASSERT_EQ(Titles(notices), std::vector<std::string>{"Счёт за период превысит бюджет"});
    EXPECT_EQ(notices[0].text,
              "При таком расходе за период с 01.12.2026 по 31.12.2026 выйдет 3,10р. при "
              "бюджете 2,00р.");
    EXPECT_TRUE(watch.Update(Period(kDecember, 0.4, 0, 3), Limits(2), writing).empty());
    // A new period warns again from its own third day.
    EXPECT_TRUE(watch.Update(Period(kJanuary, 0.1, 0, 1), Limits(2), writing).empty());
    EXPECT_EQ(Titles(watch.Update(Period(kJanuary, 0.3, 0, 3), Limits(2), writing)),
              std::vector<std::string>{"Счёт за период превысит бюджет"});
}

TEST_F(BudgetWatchTest, MoneyLeftIsTheBalanceLessWhatWasMeteredSinceAndSurvivesAKill) {
    {
        BudgetWatch watch(File());
        Run(watch, 3.0, Limits(0));  // metered before the balance: not counted
        watch.SetBalance(100, Period(kDecember, 3.0));
        Run(watch, 10.0, Limits(0));
        Run(watch, 15.34, Limits(0));
        watch.TopUp(50, Period(kDecember, 15.34));
        EXPECT_DOUBLE_EQ(watch.MoneyLeft(), 137.66);
    }
    // Killed after the meter wrote more but before the budget saw it: the restart takes the
    // month's money as it stands and subtracts what grew since.
    BudgetWatch restarted(File());
    EXPECT_DOUBLE_EQ(restarted.MoneyLeft(), 137.66);
    Run(restarted, 16.34, Limits(0));
    EXPECT_NEAR(restarted.MoneyLeft(), 136.66, 1e-9);
    // A month reset to zero takes nothing back; the next period counts from its own zero.
    Run(restarted, 0, Limits(0));
    Run(restarted, 0.5, Limits(0));
    Run(restarted, 0.25, Limits(0), kJanuary);
    EXPECT_NEAR(restarted.MoneyLeft(), 135.91, 1e-9);
    // The operator's figure replaces it all.
    restarted.SetBalance(42.5, Period(kJanuary, 0.25));
    EXPECT_DOUBLE_EQ(restarted.MoneyLeft(), 42.5);
}

// The period from `first` (in December 2026) to `last`, as a start day makes it, on 20
// December: 1.00 a day from the 1st to the 19th and `todaySoFar` on the 20th.
PeriodFigures FromDays(int first, CalendarDay last, double todaySoFar) {
    PeriodFigures p;
    p.first = {2026, 12, first};
    p.last = last;
    p.today = CalendarDay{2026, 12, 20};
    for (CalendarDay day = p.first; day <= last;
         day = day.day < 31 ? CalendarDay{day.year, day.month, day.day + 1}
                            : CalendarDay{day.year + 1, 1, 1}) {
        DayFigures& d = p.days.emplace_back();
        d.date = day;
        d.money = day < *p.today ? 1.0 : day == *p.today ? todaySoFar : 0.0;
        p.money += d.money;
    }
    p.daysInPeriod = static_cast<int>(p.days.size());
    p.elapsedDays = 20 - first + 1;
    p.moneyPerDay = p.money / p.elapsedDays;
    p.projectedMoney = p.moneyPerDay * p.daysInPeriod;
    return p;
}

// Another start day reckons the same days into another period: the balance is what was credited
// less what was metered, whatever the period, and no alert is given twice, also for a period
// left and taken back, also after a restart.
TEST_F(BudgetWatchTest, AnotherStartDayChargesNothingTwiceAndRepeatsNoAlert) {
    BudgetWatch watch(File());
    const BudgetLimits limits = Limits(15);
    // Start day 1: 19.20 by the 20th, both thresholds told; then 100.00 on the account, of
    // which 0.40 is metered.
    EXPECT_EQ(Titles(watch.Update(FromDays(1, {2026, 12, 31}, 0.2), limits, writing)),
              std::vector<std::string>{"Бюджет исчерпан"});
    watch.SetBalance(100, FromDays(1, {2026, 12, 31}, 0.2));
    watch.Update(FromDays(1, {2026, 12, 31}, 0.6), limits, writing);
    EXPECT_NEAR(watch.MoneyLeft(), 99.6, 1e-9);

    struct Change {
        int startDay;
        CalendarDay last;
        std::vector<std::string> alerts;
    };
    // 10 December to 9 January: 10.60 in 11 of 31 days, nothing reached, but the bill projected
    // passes the budget: news for that period; 20 December to 19 January: its first day; back to
    // the 1st, which told both thresholds already.
    const std::vector<Change> changes = {
        {10, {2027, 1, 9}, {"Счёт за период превысит бюджет"}},
        {20, {2027, 1, 19}, {}},
        {1, {2026, 12, 31}, {}},
    };
    double today = 0.6;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.startDay);
        EXPECT_EQ(
            Titles(watch.Update(FromDays(change.startDay, change.last, today), limits, writing)),
            change.alerts);
        EXPECT_NEAR(watch.MoneyLeft(), 99.6, 1e-9);
        // The day goes on under that start day: only what it adds is charged.
        today += 0.1;
        EXPECT_TRUE(
            watch.Update(FromDays(change.startDay, change.last, today), limits, writing).empty());
        EXPECT_NEAR(watch.MoneyLeft(), 99.5, 1e-9);
        watch.TopUp(0.1, FromDays(change.startDay, change.last, today));
    }
    // A restart keeps it all.
    BudgetWatch restarted(File());
    EXPECT_NEAR(restarted.MoneyLeft(), 99.6, 1e-9);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.startDay);
        EXPECT_TRUE(restarted.Update(FromDays(change.startDay, change.last, today), limits, writing)
                        .empty());
    }
    EXPECT_NEAR(restarted.MoneyLeft(), 99.6, 1e-9);
    EXPECT_EQ(restarted.State().moneyMarks, (std::vector<int>{80, 100}));
}

// A budget.ini of the program before the balance was kept by day: what the period metered
// beyond its figure is charged once.
TEST_F(BudgetWatchTest, AnOlderFilesBalanceIsTakenOver) {
    {
        std::ofstream(File()) << "Period=2026-12-01\nPrepaid=1\nCredited=150\nSpent=0\n"
                                 "SeenMoney=7.2\nSeenPeriod=2026-12-01\n";
    }
    BudgetWatch watch(File());
    watch.Update(FromDays(1, {2026, 12, 31}, 0.2), Limits(0), writing);  // 19.20
    EXPECT_NEAR(watch.MoneyLeft(), 138, 1e-9);
    watch.Update(FromDays(1, {2026, 12, 31}, 0.5), Limits(0), writing);
    EXPECT_NEAR(watch.MoneyLeft(), 137.7, 1e-9);
}

TEST_F(BudgetWatchTest, ALowBalanceAlertsOnceAndATopUpReArmsIt) {
    BudgetWatch watch(File());
    watch.SetBalance(10, Period(kDecember, 0));
    const auto low = Run(watch, 8.5, Limits(0));
    ASSERT_EQ(Titles(low), std::vector<std::string>{"На счёте осталось 1,50р."});
    EXPECT_EQ(low[0].text, "Израсходовано 8,50р. из 10,00р. на счёте, осталось 1,50р.");
    EXPECT_TRUE(Run(watch, 9, Limits(0)).empty());
    watch.TopUp(40, Period(kDecember, 9));  // 9 of 50: 18 %
    EXPECT_TRUE(watch.State().balanceMarks.empty());
    EXPECT_EQ(Titles(Run(watch, 50, Limits(0, 0, true))),
              (std::vector<std::string>{"Деньги на счёте закончились",
                                        "Деньги на счёте закончились [hang up]"}));
}

// The count of changes, which publishing compares, moves with the file and only with it.
TEST_F(BudgetWatchTest, TheFileIsWrittenOnlyWhenSomethingChanged) {
    BudgetWatch watch(File());
    Run(watch, 0.1, Limits(1));
    const std::uint64_t changes = watch.Changes();
    EXPECT_GT(changes, 0u);
    const auto written = std::filesystem::last_write_time(File());
    std::filesystem::last_write_time(File(), written - std::chrono::hours(1));
    Run(watch, 0.2, Limits(1));  // no balance: the money alone is not kept
    EXPECT_EQ(std::filesystem::last_write_time(File()), written - std::chrono::hours(1));
    EXPECT_EQ(watch.Changes(), changes);
    watch.SetBalance(50, Period(kDecember, 0.2));
    EXPECT_GT(watch.Changes(), changes);
}

TEST_F(BudgetWatchTest, WithoutABudgetOrABalanceNoFileIsMade) {
    BudgetWatch watch(File());
    Run(watch, 5, Limits(0));
    Run(watch, 6, Limits(0), kJanuary);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// The tick skips Update while the watch is at rest: that holds only where Update would give no
// alert and change nothing, and never once something is set or the period moves on.
TEST_F(BudgetWatchTest, AtRestOnlyWhereUpdateWouldDoNothing) {
    BudgetWatch watch(File());
    struct Step {
        const char* what;
        BudgetLimits limits;
        CalendarDay first;
        double money;
        bool atRest;
    };
    const std::vector<Step> steps = {
        {"never looked at a period", Limits(0), kDecember, 0, false},
        {"nothing set, the period known", Limits(0), kDecember, 1, true},
        {"a new period", Limits(0), kJanuary, 1, false},
        {"a budget set", Limits(2), kJanuary, 1.7, false},
        {"the budget still set", Limits(2), kJanuary, 1.8, false},
        {"the budget taken away", Limits(0), kJanuary, 1.9, false},
        {"nothing set again", Limits(0), kJanuary, 1.9, true},
        {"an allowance set", Limits(0, 1), kJanuary, 1.9, false},
        {"the allowance taken away", Limits(0), kJanuary, 1.9, false},
        {"nothing set again", Limits(0), kJanuary, 1.9, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(watch.AtRest(step.limits, step.first), step.atRest);
        const BudgetState before = watch.State();
        const auto notices = Run(watch, step.money, step.limits, step.first);
        if (step.atRest) {
            EXPECT_TRUE(notices.empty());
            EXPECT_EQ(watch.State(), before);
        }
    }
    // A balance is watched at every tick, whatever the limits.
    watch.SetBalance(10, Period(kJanuary, 1.9));
    EXPECT_FALSE(watch.AtRest(Limits(0), kJanuary));
}

TEST_F(BudgetWatchTest, AnUnwritableFileIsToldOnceAndTheFiguresStayRight) {
    std::filesystem::create_directories(File());  // a folder where the file should be
    BudgetWatch watch(File());
    watch.SetBalance(10, Period(kDecember, 0));
    Run(watch, 1, Limits(0));
    // That it cannot be read (and is not waited on), and that it cannot be written: once each.
    const std::vector<std::string> messages = watch.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Не удаётся прочитать состояние бюджета"), std::string::npos);
    EXPECT_NE(messages[0].find("это не обычный файл"), std::string::npos);
    EXPECT_TRUE(watch.TakeMessages().empty());
    EXPECT_DOUBLE_EQ(watch.MoneyLeft(), 9);
}

}  // namespace
}  // namespace kestrova
