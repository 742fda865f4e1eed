#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "budget/budget_watch.h"
#include "ledger/calendar.h"
#include "ledger/ledger_file.h"
#include "ledger/ledger_problems.h"
#include "ledger/period_book.h"
#include "ledger/period_report.h"
#include "meter/month_stats_file.h"
#include "meter/value_format.h"
#include "support/fakes.h"
#include "support/irregular_file.h"

namespace kestrova::testing {
namespace {

constexpr std::uint64_t kMax = UINT64_MAX;

// A month the program metered 101 s and 12.35 of, 1.50 of it in the ledger; one more line is
// added to the ledger, and the period's figures, `--report`'s JSON and the budget's alerts
// are read as the running program and `--report` read them.
struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool bad;  // passed over and told once
    std::int64_t seconds;
    std::uint64_t bytesIn;
    double money;
};

const std::string kGood = "2027-03-10 12:00:00 12:00:09 ppp0 10 1000 100 1.5";

TEST(BadLedgerLines, ArePassedOverToldOnceAndSumsSaturate) {
    const std::vector<Case> cases = {
        {"nothing more", {}, false, 101, 1001, 12.35},
        {"nan", {"2027-03-10 13:00:00 13:00:09 ppp0 10 0 0 nan"}, true, 101, 1001, 12.35},
        {"inf", {"2027-03-10 13:00:00 13:00:09 ppp0 10 0 0 inf"}, true, 101, 1001, 12.35},
        {"-inf", {"2027-03-10 13:00:00 13:00:09 ppp0 10 0 0 -inf"}, true, 101, 1001, 12.35},
        {"negative money",
         {"2027-03-10 13:00:00 13:00:09 ppp0 10 0 0 -0.5"},
         true,
         101,
         1001,
         12.35},
        {"a line of -1000000",
         {"2027-03-10 13:00:00 13:00:09 ppp0 10 0 0 -1000000"},
         true,
         101,
         1001,
         12.35},
        {"negative start",
         {"2027-03-10 -1:00:00 13:00:09 ppp0 10 0 0 0.5"},
         true,
         101,
         1001,
         12.35},
        {"negative end", {"2027-03-10 13:00:00 -1:00:00 ppp0 10 0 0 0.5"}, true, 101, 1001, 12.35},
        {"negative seconds",
         {"2027-03-10 13:00:00 13:00:09 ppp0 -1000000 0 0 0.5"},
         true,
         101,
         1001,
         12.35},
        {"negative bytes",
         {"2027-03-10 13:00:00 13:00:09 ppp0 10 -5 0 0.5"},
         true,
         101,
         1001,
         12.35},
        // Believed, but added up to the largest count, not wrapped to a small one; the month
        // file's use from before the ledger then holds no bytes.
        {"2^64-1 bytes twice in one row",
         {"2027-03-10 13:00:00 13:00:09 ppp0 10 18446744073709551615 0 0.5",
          "2027-03-10 13:00:00 13:00:19 ppp0 10 18446744073709551615 0 0.5"},
         false,
         101,
         kMax,
         12.35},
        {"2^64-1 bytes on two days",
         {"2027-03-10 13:00:00 13:00:09 ppp0 10 18446744073709551615 0 0.5",
          "2027-03-11 13:00:00 13:00:09 ppp0 10 18446744073709551615 0 0.5"},
         false,
         101,
         kMax,
         12.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const ProgramFolders folders = ProgramFolders::Beside(dir.path());
        std::filesystem::create_directories(MonthStatsFile::FolderFor(folders));
        MonthStatsFile(MonthStatsFile::PathFor(folders, MonthKeyOf(2027, 3)))
            .Write({101, 12.35, 1001, 200}, '.');
        std::filesystem::create_directories(LedgerFolderFor(folders));
        {
            std::ofstream out(LedgerFileFor(LedgerFolderFor(folders), 2027, 3));
            out << kGood << '\n';
            for (const std::string& line : c.lines) out << line << '\n';
        }
        TakeLedgerProblems();
        if (c.bytesIn == kMax) {  // the file's own rows saturate too
            EXPECT_EQ(
                ReadLedgerFile(LedgerFileFor(LedgerFolderFor(folders), 2027, 3)).back().bytesIn,
                kMax);
        }
        FakeClock clock;
        clock.Set(2027, 3, 12, 12, 0, 0);
        PeriodBook book(folders, clock, [] { return 1; });
        const PeriodFigures figures = book.Figures(0);
        EXPECT_EQ(figures.seconds, c.seconds);
        EXPECT_EQ(figures.bytesIn, c.bytesIn);
        EXPECT_NEAR(figures.money, c.money, 1e-9);
        EXPECT_NEAR(figures.projectedMoney, c.money / 12 * 31, 1e-9);
        // Read again (the tray asks every second): the problem is told once, with its count.
        book.Figures(1);
        PeriodBook(folders, clock, [] { return 1; }).Figures(0);
        const std::vector<LedgerProblem> told = TakeLedgerProblems();
        ASSERT_EQ(told.size(), c.bad ? 1u : 0u);
        if (c.bad) {
            EXPECT_NE(told[0].message.find("2027-03.txt"), std::string::npos) << told[0].message;
            EXPECT_NE(told[0].message.find("(1)"), std::string::npos) << told[0].message;
            EXPECT_FALSE(told[0].unreadable);
        }

        // The report gives the same figures.
        const std::string json = PeriodReportJson(figures);
        EXPECT_NE(json.find("\"seconds\":" + std::to_string(c.seconds) + ","), std::string::npos)
            << json;
        EXPECT_EQ(json.find("nan"), std::string::npos) << json;
        EXPECT_EQ(json.find("inf"), std::string::npos) << json;

        // The budget's alert names the money metered, and the balance follows what today
        // added since it was set (1,50 here), whatever the bad lines held.
        BudgetWatch watch(dir.path() / "budget.ini");
        PeriodFigures before = figures;
        ASSERT_TRUE(before.today.has_value());
        const auto today =
            std::find_if(before.days.begin(), before.days.end(),
                         [&](const DayFigures& day) { return day.date == *before.today; });
        ASSERT_NE(today, before.days.end());
        today->money -= 1.5;
        watch.SetBalance(20, before);
        const std::vector<BudgetNotice> notices =
            watch.Update(figures, {10, 0, {80, 100}, false}, {',', "р."});
        ASSERT_FALSE(notices.empty());
        EXPECT_NE(notices.back().text.find(MoneyText(c.money, {',', "р."})), std::string::npos)
            << notices.back().text;
        EXPECT_NEAR(watch.MoneyLeft(), 18.5, 1e-9);
    }
}

// A FIFO, a socket or a folder where a month file should be: read at once as nothing, told as
// unreadable; an append is refused with the reason.
TEST(BadLedgerLines, AMonthFileThatIsNoRegularFileIsNotWaitedOn) {
    TempDir dir;
    for (const char* kind : kIrregularFileKinds) {
        SCOPED_TRACE(kind);
        const auto file = dir.path() / (std::string(kind) + ".txt");
        ASSERT_TRUE(MakeIrregularFile(file, kind));
        TakeLedgerProblems();
        EXPECT_TRUE(ReadLedgerFile(file).empty());
        const std::vector<LedgerProblem> told = TakeLedgerProblems();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].unreadable);
        EXPECT_NE(told[0].message.find("это не обычный файл"), std::string::npos)
            << told[0].message;
        std::string problem;
        EXPECT_FALSE(AppendLedgerLine(file, kGood + "\n", &problem));
        EXPECT_EQ(problem, "это не обычный файл");
    }
}

}  // namespace
}  // namespace kestrova::testing
