#include "ledger/period_book.h"

#include <gtest/gtest.h>

#include "ledger/calendar.h"
#include "ledger/day_ledger.h"
#include "ledger/ledger_file.h"
#include "ledger/ledger_problems.h"
#include "ledger/ledger_record.h"
#include "ledger/period_report.h"
#include "meter/month_stats_file.h"
#include "meter/value_format.h"
#include "support/fakes.h"

namespace kestrova::testing {
namespace {

class PeriodBookTest : public ::testing::Test {
protected:
    TempDir dir;
    ProgramFolders folders = ProgramFolders::Beside(dir.path());
    FakeClock clock;
    int startDay = 1;
    std::optional<PeriodRule> rule;  // periods of days; none: the monthly rule of `startDay`
    PeriodBook book{folders, clock,
                    [this] { return rule ? *rule : PeriodRule::Monthly(startDay); }};
    DayLedger ledger{folders, &book, nullptr};

    void SetUp() override {
        book.HeldBackBy([this] { return ledger.HeldBack(); });
    }

    // `seconds` counted seconds on the clock's day from noon, `money` spread over them.
    void Use(int seconds, double money, std::uint64_t bytesIn = 0) {
        LocalDateTime at = clock.Now();
        at.hour = 12;
        for (int i = 0; i < seconds; ++i, ++at.second)
            ledger.Used({at, "ppp0", 1, bytesIn, 0, money / seconds});
        ledger.ConnectionEnded();
    }
};

// Ten days at 1.00 a day in a 30-day period project 30.00 for the period.
TEST_F(PeriodBookTest, ProjectionFromTheDaysSoFar) {
    startDay = 15;  // 15 April to 14 May 2027: 30 days
    for (int day = 15; day <= 24; ++day) {
        clock.Set(2027, 4, day, 12, 0, 0);
        Use(10, 1.0);
    }
    const PeriodFigures figures = book.Figures(0);
    EXPECT_EQ(IsoDate(figures.first), "2027-04-15");
    EXPECT_EQ(IsoDate(figures.last), "2027-05-14");
    EXPECT_EQ(figures.daysInPeriod, 30);
    EXPECT_EQ(figures.elapsedDays, 10);
    EXPECT_EQ(figures.days.size(), 30u);
    EXPECT_NEAR(figures.money, 10.0, 1e-9);
    EXPECT_NEAR(figures.moneyPerDay, 1.0, 1e-9);
    EXPECT_EQ(ProjectionLine(figures, ',', "р."), "Прогноз за период: 30,00р.");
    // What a reader of the files (`--report`) sees is what the program holds.
    FakeClock sameDay;
    sameDay.Set(2027, 4, 24, 18, 0, 0);
    PeriodBook reader(folders, sameDay, [] { return 15; });
    EXPECT_EQ(PeriodReportJson(reader.Figures(0)), PeriodReportJson(figures));
    // Offline across midnight: nothing added, yet the figures are today's.
    clock.Set(2027, 4, 25, 0, 0, 30);
    EXPECT_EQ(book.Figures(0).elapsedDays, 11);
    EXPECT_EQ(IsoDate(*book.Figures(0).today), "2027-04-25");
}

// The count publishing compares: it moves with each counted second and each new day, never
// with reading.
TEST_F(PeriodBookTest, ChangesMoveWithUseAndTheDayNotWithReading) {
    clock.Set(2027, 4, 20, 12, 0, 0);
    const std::uint64_t atStart = book.Changes();
    book.Figures(0);
    book.Figures(1);
    EXPECT_EQ(book.Changes(), atStart + 1);  // the period read in once
    Use(3, 0.3);
    const std::uint64_t used = book.Changes();
    EXPECT_GT(used, atStart + 1);
    book.Figures(0);
    EXPECT_EQ(book.Changes(), used);
    clock.Set(2027, 4, 21, 0, 0, 1);  // offline across midnight: the projection moves
    EXPECT_GT(book.Changes(), used);
    const std::uint64_t nextDay = book.Changes();
    EXPECT_EQ(book.Changes(), nextDay);
}

// Days kept in memory while the connection runs; the period before it from the ledger, and
// months from before the ledger from their month files, without days.
TEST_F(PeriodBookTest, EarlierPeriodsFromTheLedgerAndMonthsBeforeIt) {
    std::filesystem::create_directories(MonthStatsFile::FolderFor(folders));
    MonthStatsFile(MonthStatsFile::PathFor(folders, MonthKeyOf(2027, 1)))
        .Write({3600, 12.5, 1000, 200}, '.');
    clock.Set(2027, 2, 27, 12, 0, 0);
    Use(20, 2.0, 50);
    clock.Set(2027, 3, 10, 12, 0, 0);
    LocalDateTime at = clock.Now();
    ledger.Used({at, "ppp0", 1, 7, 0, 0.5});  // held back, yet counted at once
    EXPECT_EQ(book.Figures(0).seconds, 1);
    EXPECT_EQ(book.Figures(0).days[9].bytesIn, 7u);

    const PeriodFigures february = book.Figures(1);
    EXPECT_EQ(IsoDate(february.first), "2027-02-01");
    EXPECT_EQ(february.seconds, 20);
    EXPECT_EQ(february.days[26].bytesIn, 1000u);
    EXPECT_EQ(february.elapsedDays, 28);

    const PeriodFigures january = book.Figures(2);
    EXPECT_TRUE(january.days.empty());
    EXPECT_EQ(january.seconds, 3600);
    EXPECT_EQ(january.bytesIn, 1000u);
    EXPECT_DOUBLE_EQ(january.money, 12.5);
    EXPECT_EQ(IsoDate(january.last), "2027-01-31");
    EXPECT_FALSE(book.Figures(3).recorded);  // no file either: nothing recorded, zeros
    EXPECT_EQ(book.Figures(3).seconds, 0);

    // From the 28th: 28 January to 27 February ends on the ledger's first day, so it is the
    // ledger's, not January's month file.
    PeriodBook from28th(folders, clock, [] { return 28; });
    const PeriodFigures endingOnTheFirstDay = from28th.Figures(1);
    EXPECT_EQ(IsoDate(endingOnTheFirstDay.first), "2027-01-28");
    EXPECT_EQ(endingOnTheFirstDay.days.size(), 31u);
    EXPECT_EQ(endingOnTheFirstDay.seconds, 20);
}

// A month metered partly before the ledger was kept: the month file's use from before counts in
// the period holding that month's first day, once, also for the second counted as the ledger
// begins (the month file holds it before the ledger does).
TEST_F(PeriodBookTest, UseFromBeforeTheLedgerCountsOnce) {
    std::filesystem::create_directories(MonthStatsFile::FolderFor(folders));
    MonthStatsFile(MonthStatsFile::PathFor(folders, MonthKeyOf(2027, 3)))
        .Write({101, 12.35, 1001, 200}, '.');  // 100 s and 12.34 before, and the first second
    clock.Set(2027, 3, 10, 12, 0, 0);
    ledger.Used({clock.Now(), "ppp0", 1, 1, 0, 0.01});
    const PeriodFigures figures = book.Figures(0);
    EXPECT_EQ(figures.seconds, 101);
    EXPECT_EQ(figures.bytesIn, 1001u);
    EXPECT_EQ(figures.bytesOut, 200u);
    EXPECT_NEAR(figures.money, 12.35, 1e-9);
    // The projection (which the budget's warning reads) holds it too: 10 of 31 days.
    EXPECT_NEAR(figures.moneyPerDay, 1.235, 1e-9);
    EXPECT_NEAR(figures.projectedMoney, 1.235 * 31, 1e-9);
    EXPECT_EQ(figures.days[9].seconds, 1);  // the days hold only what the ledger saw

    ledger.ConnectionEnded();
    PeriodBook reader(folders, clock, [] { return 1; });  // as `--report` reads the files
    EXPECT_EQ(reader.Figures(0).seconds, 101);
    EXPECT_NEAR(reader.Figures(0).money, 12.35, 1e-9);
    PeriodBook from15th(folders, clock, [] { return 15; });  // 15 February to 14 March
    EXPECT_EQ(from15th.Figures(0).seconds, 101);
    PeriodBook from5th(folders, clock, [] { return 5; });  // its share cannot be told
    EXPECT_EQ(from5th.Figures(0).seconds, 1);
}

// Before the ledger's first day a period is the calendar month of its first day where that
// month's file is, and one without any record says so. Paging back (as the history does) ends
// at the first period with a record, and the period before today's is what `--period previous`
// prints: the same figures.
TEST_F(PeriodBookTest, PeriodsBeforeTheLedgerShowOnlyWhatWasRecorded) {
    clock.Set(2026, 12, 5, 12, 0, 0);  // the ledger begins on 5 December
    Use(10, 1.0);
    clock.Set(2026, 12, 14, 12, 0, 0);
    Use(10, 1.0);
    struct Row {
        int startDay;
        std::vector<int> monthFiles;  // months of 2026 with a month file
        // Each period from today's back to the first with a record: its days and where its
        // figures come from ("days", "month file", "nothing recorded").
        std::vector<std::string> paging;
        std::string previous = "";  // the period before today's, if paging does not reach it
    };
    // (Each row another start day than the row before: the period in memory is read anew.)
    const std::vector<Row> rows = {
        {1, {}, {"2026-12-01 2026-12-31 days"}, "2026-11-01 2026-11-30 nothing recorded"},
        {10, {}, {"2026-12-10 2027-01-09 days", "2026-11-10 2026-12-09 days"}},
        {31, {}, {"2026-11-30 2026-12-30 days"}, "2026-10-31 2026-11-29 nothing recorded"},
        {1,
         {8},
         {"2026-12-01 2026-12-31 days", "2026-11-01 2026-11-30 nothing recorded",
          "2026-10-01 2026-10-31 nothing recorded", "2026-09-01 2026-09-30 nothing recorded",
          "2026-08-01 2026-08-31 month file"}},
        {10,
         {10},
         {"2026-12-10 2027-01-09 days", "2026-11-10 2026-12-09 days",
          "2026-10-01 2026-10-31 month file"}},
        {31,
         {9, 10},
         {"2026-11-30 2026-12-30 days", "2026-10-01 2026-10-31 month file",
          "2026-09-01 2026-09-30 month file"}},
    };
    const std::filesystem::path stats = MonthStatsFile::FolderFor(folders);
    for (const Row& row : rows) {
        SCOPED_TRACE("start day " + std::to_string(row.startDay) + ", " +
                     std::to_string(row.monthFiles.size()) + " month files");
        std::filesystem::remove_all(stats);
        std::filesystem::create_directories(stats);
        for (int month : row.monthFiles)
            MonthStatsFile(MonthStatsFile::PathFor(folders, MonthKeyOf(2026, month)))
                .Write({600, 3.5, 1000, 100}, '.');
        startDay = row.startDay;
        const auto describe = [&](const PeriodFigures& f) {
            const std::string from = !f.recorded      ? "nothing recorded"
                                     : f.days.empty() ? "month file"
                                                      : "days";
            if (!f.recorded) {  // nothing shown as if it were
                EXPECT_FALSE(f.days.empty());
                EXPECT_EQ(f.seconds + static_cast<std::int64_t>(f.bytesIn + f.bytesOut), 0);
                EXPECT_EQ(f.money, 0.0);
                EXPECT_NE(PeriodReportJson(f).find("\"from_month_file\":false,\"recorded\":false"),
                          std::string::npos);
                EXPECT_NE(PeriodReportText(f, ',', "р.").find("ничего не записано"),
                          std::string::npos);
            }
            if (f.days.empty()) {
                EXPECT_TRUE(std::filesystem::exists(
                    MonthStatsFile::PathFor(folders, MonthKeyOf(f.first.year, f.first.month))));
            }
            return IsoDate(f.first) + " " + IsoDate(f.last) + " " + from;
        };
        std::vector<std::string> paging;
        for (int back = 0; back < 40; ++back) {
            const PeriodFigures figures = book.Figures(back);
            paging.push_back(describe(figures));
            if (!figures.earlierRecords) break;
        }
        EXPECT_EQ(paging, row.paging);
        // `--period previous`, from the files as a second program reads them.
        PeriodBook reader(folders, clock, [&row] { return PeriodRule::Monthly(row.startDay); });
        const std::string previous = describe(reader.Figures(1));
        EXPECT_EQ(previous, row.paging.size() > 1 ? row.paging[1] : row.previous);
        EXPECT_EQ(PeriodReportJson(reader.Figures(1)), PeriodReportJson(book.Figures(1)));
    }
    // A period still to come: nothing recorded, no day gone.
    startDay = 1;
    const PeriodFigures toCome = book.FiguresStartingIn(2027, 1);
    EXPECT_FALSE(toCome.recorded);
    EXPECT_EQ(toCome.elapsedDays, 0);
    EXPECT_EQ(toCome.projectedMoney, 0);
    EXPECT_NE(PeriodReportJson(toCome).find("\"elapsed_days\":0,"), std::string::npos);
}

// Periods of 30 days from 31 January 2026: the one across February's end reads both months'
// ledger files; before the ledger each month file stands in the period holding its first day
// (with the ledger's first month only its use from before the ledger), so no use counts twice.
TEST_F(PeriodBookTest, PeriodsOfDaysAcrossMonthsAndBeforeTheLedger) {
    std::filesystem::create_directories(MonthStatsFile::FolderFor(folders));
    MonthStatsFile(MonthStatsFile::PathFor(folders, MonthKeyOf(2025, 11)))
        .Write({300, 3.0, 3000, 30}, '.');
    MonthStatsFile(MonthStatsFile::PathFor(folders, MonthKeyOf(2025, 12)))
        .Write({400, 4.0, 4000, 40}, '.');
    // January: 600 s in all, of which the ledger holds the 10 s of the 31st.
    MonthStatsFile(MonthStatsFile::PathFor(folders, MonthKeyOf(2026, 1)))
        .Write({600, 6.0, 6000, 60}, '.');
    rule = PeriodRule::EveryDays(30, {2026, 1, 31});
    for (const auto& [month, day] : {std::pair{1, 31}, {2, 15}, {3, 1}, {3, 2}}) {
        clock.Set(2026, month, day, 12, 0, 0);
        Use(10, 1.0, 10);
    }
    clock.Set(2026, 3, 10, 12, 0, 0);

    struct Page {
        std::string first, last;
        std::int64_t seconds;
        std::uint64_t bytesIn;
        std::string from;
    };
    const std::vector<Page> expected = {
        {"2026-03-02", "2026-03-31", 10, 100, "days"},
        {"2026-01-31", "2026-03-01", 30, 300, "days"},
        {"2026-01-01", "2026-01-31", 590, 5900, "month file"},  // the period 1 - 30 January
        {"2025-12-02", "2025-12-31", 0, 0, "nothing recorded"},
        {"2025-12-01", "2025-12-31", 400, 4000, "month file"},  // the period 2 Nov - 1 Dec
        {"2025-11-01", "2025-11-30", 300, 3000, "month file"},  // the period 3 Oct - 1 Nov
    };
    PeriodBook reader(folders, clock, [] { return PeriodRule::EveryDays(30, {2026, 1, 31}); });
    for (std::size_t back = 0; back < expected.size(); ++back) {
        SCOPED_TRACE(back);
        const PeriodFigures f = book.Figures(static_cast<int>(back));
        const Page& page = expected[back];
        EXPECT_EQ(IsoDate(f.first), page.first);
        EXPECT_EQ(IsoDate(f.last), page.last);
        EXPECT_EQ(f.seconds, page.seconds);
        EXPECT_EQ(f.bytesIn, page.bytesIn);
        EXPECT_EQ(!f.recorded      ? "nothing recorded"
                  : f.days.empty() ? "month file"
                                   : "days",
                  page.from);
        EXPECT_EQ(f.earlierRecords, back + 1 < expected.size());
        EXPECT_EQ(PeriodReportJson(reader.Figures(static_cast<int>(back))), PeriodReportJson(f));
    }
    EXPECT_EQ(book.Figures(1).daysInPeriod, 30);
    EXPECT_EQ(book.Figures(1).days.size(), 30u);
    EXPECT_EQ(book.Figures(0).elapsedDays, 9);
    // `--period 2026-02`: no period begins in February; the one holding its first day.
    EXPECT_EQ(PeriodReportJson(book.FiguresStartingIn(2026, 2)), PeriodReportJson(book.Figures(1)));
    EXPECT_EQ(IsoDate(book.FiguresStartingIn(2026, 3).first), "2026-03-02");
    EXPECT_EQ(book.CurrentFirstDay(), (CalendarDay{2026, 3, 2}));

    // Another rule in the settings: the period in memory follows it at once.
    rule = PeriodRule::EveryDays(7, {2026, 3, 1});
    EXPECT_EQ(IsoDate(book.Figures(0).first), "2026-03-08");
    EXPECT_EQ(book.Figures(1).seconds, 20);  // 1 and 2 March
    rule.reset();
    EXPECT_EQ(IsoDate(book.Figures(0).first), "2026-03-01");
    EXPECT_EQ(book.Figures(0).seconds, 20);
}

// Traffic from 05:59:30 to 06:00:30 with the night free: the half minute before six is free,
// the same from memory (the running program), from the files (`--report`) and by the day's hours.
TEST_F(PeriodBookTest, FreeHoursSplitTheTrafficByItsHours) {
    std::string freeText = "Все дни 0:00-6:00";
    book.FreeHoursFrom([&freeText] { return FreeHoursOf(freeText); });
    clock.Set(2027, 3, 10, 5, 59, 30);
    LocalDateTime at = clock.Now();
    for (int i = 0; i < 60; ++i) {
        ledger.Used({at, "ppp0", 1, 1000, 10, 0.01});
        if (++at.second == 60) at.second = 0, ++at.minute;
        if (at.minute == 60) at.minute = 0, ++at.hour;
    }
    clock.Set(2027, 3, 10, 6, 0, 30);  // the last 0..9 seconds still held back
    const PeriodFigures period = book.Figures(0);
    EXPECT_EQ(period.freeBytes, 30u * 1010);
    EXPECT_EQ(period.CountedBytes(), 30u * 1010);
    EXPECT_EQ(period.days[9].freeBytes, 30u * 1010);

    const PeriodFigures day = book.FiguresOfDay({2027, 3, 10});
    EXPECT_EQ(day.freeBytes, 30u * 1010);
    ASSERT_EQ(day.freeHours.size(), 24u);
    EXPECT_TRUE(day.freeHours[5]);
    EXPECT_FALSE(day.freeHours[6]);
    EXPECT_EQ(day.hours[5].bytesIn, 30000u);
    EXPECT_EQ(day.hours[6].bytesIn, 30000u);
    EXPECT_EQ(day.hourNow, 6);

    // What a reader of the files sees, once stored, is what the program holds.
    ledger.ConnectionEnded();
    PeriodBook reader(folders, clock, [] { return 1; });
    reader.FreeHoursFrom([&freeText] { return FreeHoursOf(freeText); });
    EXPECT_EQ(PeriodReportJson(reader.Figures(0)), PeriodReportJson(book.Figures(0)));
    EXPECT_EQ(PeriodReportJson(reader.FiguresOfDay({2027, 3, 10})),
              PeriodReportJson(book.FiguresOfDay({2027, 3, 10})));
    EXPECT_NE(PeriodReportJson(reader.FiguresOfDay({2027, 3, 10}))
                  .find("{\"hour\":5,\"seconds\":30,\"bytes_in\":30000,\"bytes_out\":300,"
                        "\"money\":0.3,\"free\":true}"),
              std::string::npos);
    // A past period from the ledger's hours, by the free hours of the day.
    clock.Set(2027, 4, 2, 12, 0, 0);
    EXPECT_EQ(book.Figures(1).freeBytes, 30u * 1010);
    // A change of the free hours shows at once; a window with no traffic frees nothing.
    freeText = "Выходные дни 0:00-24:00";
    EXPECT_EQ(book.Figures(1).freeBytes, 0u);
    clock.Set(2027, 3, 10, 12, 0, 0);
    EXPECT_EQ(book.Figures(0).freeBytes, 0u);
    freeText = "Среда 6:00-7:00";  // 10 March 2027 is a Wednesday
    EXPECT_EQ(book.Figures(0).freeBytes, 30u * 1010);
}

// Months no longer written are compacted once at start, each record in one slot: what a reader
// of the files sees is the same, the files smaller, the newest month left as it was, a sealed
// line with bad numbers kept for a person to mend; a second start changes nothing, and a record
// taken up again afterwards adds up.
TEST_F(PeriodBookTest, FinishedMonthsAreCompactedOnceWithTheSameFigures) {
    for (const int day : {10, 11}) {
        clock.Set(2027, 1, day, 12, 0, 0);
        Use(30, 1.5, 100);
    }
    clock.Set(2027, 2, 3, 12, 0, 0);
    Use(25, 2.0, 50);
    const auto folder = LedgerFolderFor(folders);
    const auto january = LedgerFileFor(folder, 2027, 1), february = LedgerFileFor(folder, 2027, 2);
    const std::string bad = SealedSlot("2027-01-12 10:00:00 10:00:09 ppp0 10 nan 0 0", 1, 0);
    WriteAll(january, ReadAll(january) + bad);
    const std::string januaryBefore = ReadAll(january), februaryBefore = ReadAll(february);
    const auto seen = [this] {
        PeriodBook reader(folders, clock, [] { return 1; });
        return PeriodReportJson(reader.Figures(1)) +
               PeriodReportJson(reader.FiguresOfDay({2027, 1, 11})) +
               PeriodReportJson(reader.Figures(0));
    };
    const std::string before = seen();

    { DayLedger started(folders, nullptr, nullptr); }
    const std::string compacted = ReadAll(january);
    EXPECT_EQ(seen(), before);
    EXPECT_LT(compacted.size() * 4, januaryBefore.size()) << compacted;
    EXPECT_NE(compacted.find(bad), std::string::npos) << compacted;
    EXPECT_EQ(ReadAll(february), februaryBefore);
    EXPECT_EQ(ReadAll(folder / "compacted"), "2027-01\n");
    { DayLedger again(folders, nullptr, nullptr); }
    EXPECT_EQ(ReadAll(january), compacted);

    // The clock set back to January: the day's record goes on in new slots.
    clock.Set(2027, 1, 11, 12, 0, 0);
    DayLedger later(folders, nullptr, nullptr);
    LocalDateTime at = clock.Now();
    later.Used({at, "ppp0", 1, 7, 0, 0.5});
    later.ConnectionEnded();
    PeriodBook reader(folders, clock, [] { return 1; });
    EXPECT_EQ(reader.FiguresOfDay({2027, 1, 11}).seconds, 31);
    EXPECT_EQ(reader.FiguresOfDay({2027, 1, 11}).bytesIn, 3007u);
    TakeLedgerProblems();
}

}  // namespace
}  // namespace kestrova::testing

namespace kestrova {
namespace {

// What status bars and scripts read: the text with the user's separator, the JSON with a point.
TEST(PeriodReport, TextAndJson) {
    PeriodFigures f =
        SumPeriod({{2026, 2, 15}, {2026, 3, 14}},
                  {{{2026, 2, 15}, 3661, 1048576, 2048, 1.25}, {{2026, 2, 16}, 0, 0, 0, 0}},
                  CalendarDay{2026, 2, 16});
    EXPECT_EQ(
        PeriodReportText(f, ',', " р."),
        "Период: 15.02.2026 - 14.03.2026\nВремя: 01:01:01\nПолучено: 1,00 МБ\n"
        "Отправлено: 2,00 КБ\nСтоимость: 1,25 р.\nВ среднем за день: 0,63 р. (2 из 28 "
        "дн.)\nПрогноз за период: 17,50 р.\n15.02.2026  01:01:01  1,00 МБ / 2,00 КБ  1,25 р.\n");
    EXPECT_EQ(PeriodReportJson(f),
              "{\"first\":\"2026-02-15\",\"last\":\"2026-03-14\",\"days_in_period\":28,"
              "\"elapsed_days\":2,\"seconds\":3661,\"bytes_in\":1048576,\"bytes_out\":2048,"
              "\"free_bytes\":0,\"money\":1.25,\"money_per_day\":0.625,\"projected_money\":17.5,"
              "\"from_month_file\":false,\"recorded\":true,\"days\":[{\"date\":\"2026-02-15\","
              "\"seconds\":3661,"
              "\"bytes_in\":1048576,\"bytes_out\":2048,\"free_bytes\":0,\"money\":1.25},"
              "{\"date\":\"2026-02-16\",\"seconds\":0,\"bytes_in\":0,\"bytes_out\":0,"
              "\"free_bytes\":0,\"money\":0}]}\n");
}

}  // namespace
}  // namespace kestrova
