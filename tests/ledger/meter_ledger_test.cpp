#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>

#include "ledger/calendar.h"
#include "ledger/day_ledger.h"
#include "ledger/ledger_file.h"
#include "ledger/period_book.h"
#include "meter/meter_fixture.h"
#include "meter/value_format.h"

namespace kestrova::testing {
namespace {

// The meter with the day ledger beside it, as the program wires them.
class MeterLedgerTest : public MeterTest {
protected:
    std::unique_ptr<DayLedger> ledger;

    void StartWithLedger(bool perMegabyte) {
        Set("Count", "Edn", perMegabyte ? "1" : "0");
        Set("General", "EveryMin", "1");
        rates.Append("0:00", "23:59", "0,1", "Все дни");
        ledger = std::make_unique<DayLedger>(ProgramFolders::Beside(root), nullptr, nullptr);
        usage = ledger.get();
        Start();
    }

    std::vector<LedgerRow> Rows(int year, int month) {
        return ReadLedgerFile(
            LedgerFileFor(LedgerFolderFor(ProgramFolders::Beside(root)), year, month));
    }

    // The ledger's day sums of a month against its month file; the seconds the ledger misses.
    std::int64_t ExpectMonthMatches(int year, int month, bool exact = true) {
        std::map<CalendarDay, LedgerRow> days;
        LedgerRow sum;
        for (const LedgerRow& row : Rows(year, month)) {
            EXPECT_EQ(row.date.month, month);
            LedgerRow& day = days[row.date];
            day.seconds += row.seconds;
            day.money += row.money;
            sum.seconds += row.seconds;
            sum.bytesIn += row.bytesIn;
            sum.bytesOut += row.bytesOut;
            sum.money += row.money;
        }
        // The days' hours, kept apart (and gone on with after a kill), add up to the rows.
        LedgerRow hours;
        for (const auto& [day, dayHours] :
             ReadLedgerMonth(
                 LedgerFileFor(LedgerFolderFor(ProgramFolders::Beside(root)), year, month))
                 .hours)
            for (const HourFigures& hour : dayHours) {
                hours.seconds += hour.seconds;
                hours.bytesIn += hour.bytesIn;
                hours.bytesOut += hour.bytesOut;
                hours.money += hour.money;
            }
        EXPECT_EQ(hours.seconds, sum.seconds);
        EXPECT_EQ(hours.bytesIn, sum.bytesIn);
        EXPECT_EQ(hours.bytesOut, sum.bytesOut);
        EXPECT_NEAR(hours.money, sum.money, 1e-9);
        MonthStatsFile file = Stats(MonthKeyOf(year, month));
        EXPECT_LE(sum.seconds, file.Seconds());
        if (exact) {
            EXPECT_EQ(sum.seconds, file.Seconds());
            EXPECT_EQ(sum.bytesIn, file.TrafficIn());
            EXPECT_EQ(sum.bytesOut, file.TrafficOut());
            EXPECT_LE(std::abs(sum.money - *file.Cost()), 0.01 * static_cast<double>(days.size()));
        }
        return file.Seconds() - sum.seconds;
    }
};

// A connection from 23:58 on New Year's Eve to 00:03: split at midnight into two rows, each
// month's days add up to its month file, by the minute and by the megabyte.
TEST_F(MeterLedgerTest, ConnectionAcrossMidnightAndMonthEndIsSplitAndAddsUp) {
    for (const bool perMegabyte : {false, true}) {
        SCOPED_TRACE(perMegabyte ? "per megabyte" : "per minute");
        UseProgramFolder(root / (perMegabyte ? "mb" : "min"));
        clock.Set(2026, 12, 31, 23, 58, 0);
        StartWithLedger(perMegabyte);
        Connect();
        Seconds(1);
        Seconds(290, 300000, 20000);
        Disconnect();
        Seconds(2);
        meter->SaveAtClose();

        const auto december = Rows(2026, 12), january = Rows(2027, 1);
        ASSERT_EQ(december.size(), 1u);
        ASSERT_EQ(january.size(), 1u);
        EXPECT_EQ(december[0].end, 86399);  // 23:59:59
        EXPECT_LE(january[0].start, 1);     // from midnight on
        EXPECT_EQ(december[0].link, "ppp0");
        EXPECT_EQ(december[0].seconds + january[0].seconds, 291);
        ExpectMonthMatches(2026, 12);
        ExpectMonthMatches(2027, 1);
    }
}

// A tick held out across midnight: the seconds it makes up land on the day they passed in.
TEST_F(MeterLedgerTest, SecondsMadeUpAcrossMidnightLandOnTheirOwnDay) {
    clock.Set(2027, 3, 10, 23, 59, 50);
    StartWithLedger(false);
    Connect();
    Seconds(1);                                       // 23:59:51
    clock.Advance(std::chrono::milliseconds(14000));  // 00:00:05, one tick for 14 s
    meter->Tick();
    meter->MonthCheck();
    Seconds(1);
    meter->SaveAtClose();
    const auto rows = Rows(2027, 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].date.day, 10);
    EXPECT_EQ(rows[0].seconds, 9);  // 23:59:51 to 23:59:59
    EXPECT_EQ(rows[0].end, 86399);
    EXPECT_EQ(rows[1].date.day, 11);
    EXPECT_EQ(rows[1].seconds, 7);  // 00:00:00 to 00:00:06
    ExpectMonthMatches(2027, 3);
}

// A kill (the ledger never told to store) loses at most the seconds held back.
TEST_F(MeterLedgerTest, KillLosesAtMostTheSecondsHeldBack) {
    clock.Set(2027, 3, 10, 12, 0, 0);
    StartWithLedger(false);
    Connect();
    std::int64_t missing = 0;
    for (int seconds : {1, 9, 10, 11, 37}) {
        Seconds(seconds, 1000, 100);
        ledger.reset();  // killed: nothing stored on the way out
        const std::int64_t missingNow = ExpectMonthMatches(2027, 3, false);
        EXPECT_LE(missingNow - missing, DayLedger::kSecondsHeldBack);
        missing = missingNow;
        ledger = std::make_unique<DayLedger>(ProgramFolders::Beside(root), nullptr, nullptr);
        usage = ledger.get();
        Start();
    }
}

// Metering paused: the ledger holds what the month file holds at once, not seconds behind it
// until the program ends.
TEST_F(MeterLedgerTest, APauseStoresWhatIsHeldBack) {
    clock.Set(2027, 3, 10, 12, 0, 0);
    StartWithLedger(false);
    Connect();
    Seconds(15, 24000, 100);
    meter->Pause();
    Seconds(5, 24000, 100);
    EXPECT_EQ(ExpectMonthMatches(2027, 3), 0);
    // Going on after the pause, the connection keeps its one row.
    meter->Run();
    Seconds(20, 24000, 100);
    Disconnect();
    Seconds(1);
    EXPECT_EQ(Rows(2027, 3).size(), 1u);
    EXPECT_EQ(ExpectMonthMatches(2027, 3), 0);
}

// A connection whose end is first seen at the first tick after midnight: the started minute
// charged then belongs to the day and the billing period it was used in, not to the new ones.
TEST_F(MeterLedgerTest, AChargeSeenAfterMidnightStaysOnTheDayBefore) {
    PeriodBook book(ProgramFolders::Beside(root), clock, [] { return 11; });
    clock.Set(2027, 3, 10, 23, 58, 0);
    Set("Count", "Edn", "0");
    Set("General", "EveryMin", "1");
    rates.Append("0:00", "23:59", "0,1", "Все дни");
    ledger = std::make_unique<DayLedger>(ProgramFolders::Beside(root), &book, nullptr);
    book.HeldBackBy([this] { return ledger->HeldBack(); });
    usage = ledger.get();
    Start();
    Connect();
    Seconds(119, 1000, 100);  // to 23:59:59, the last second counted
    const double before = *Stats().Cost();
    Disconnect();
    Seconds(1);  // 00:00:00: the end is seen, the started minute charged
    ASSERT_GT(*Stats().Cost(), before) << "no charge at the end: the case is not shown";

    const auto rows = Rows(2027, 3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(IsoDate(rows[0].date), "2027-03-10");
    ExpectMonthMatches(2027, 3);
    // The period from the 11th has nothing yet; the one before holds the charge.
    EXPECT_EQ(book.Figures(0).money, 0);
    EXPECT_EQ(IsoDate(book.Figures(0).first), "2027-03-11");
    EXPECT_NEAR(book.Figures(1).money, *Stats().Cost(), 1e-9);
}

// The ledger folder unwritable (a file in its place) for a minute of traffic: one message, the
// refused lines held merged into their row, and every second in the ledger once it can be
// written again; at an exit while unwritable the message names what was not stored.
TEST_F(MeterLedgerTest, RefusedLinesAreToldOnceKeptAndWrittenLater) {
    for (const bool exitWhileUnwritable : {false, true}) {
        SCOPED_TRACE(exitWhileUnwritable ? "exit while unwritable" : "writable again");
        UseProgramFolder(root / (exitWhileUnwritable ? "exit" : "again"));
        clock.Set(2027, 3, 10, 12, 0, 0);
        StartWithLedger(false);
        Connect();
        Seconds(15, 1000, 100);
        EXPECT_TRUE(meter->TakeMessages().empty());
        const auto folder = LedgerFolderFor(ProgramFolders::Beside(root));
        std::filesystem::rename(folder, root / "ledger-away");
        std::ofstream(folder) << "not a folder";
        std::vector<std::string> messages;
        for (int i = 0; i < 60; ++i) {
            Seconds(1, 1000, 100);
            for (std::string& m : meter->TakeMessages()) messages.push_back(std::move(m));
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("Не удаётся записать журнал расходов"), std::string::npos)
            << messages[0];
        EXPECT_FALSE(ledger->UnstoredMessage() == std::nullopt);
        if (exitWhileUnwritable) {
            meter->SaveAtClose();
            const std::optional<std::string> unstored = ledger->UnstoredMessage();
            ASSERT_TRUE(unstored);
            // The held lines merged into their one row: one line names all that is missing
            // (the 60 s and the 5 held back before).
            EXPECT_NE(unstored->find("2027-03-10 12:00:01 12:01:15 ppp0 65 65000 6500 "),
                      std::string::npos)
                << *unstored;
            continue;
        }
        std::filesystem::remove(folder);
        std::filesystem::rename(root / "ledger-away", folder);
        Seconds(20, 1000, 100);
        Disconnect();
        Seconds(1);
        EXPECT_TRUE(meter->TakeMessages().empty());
        EXPECT_EQ(ledger->UnstoredMessage(), std::nullopt);
        EXPECT_EQ(ExpectMonthMatches(2027, 3), 0);
    }
}

}  // namespace
}  // namespace kestrova::testing
