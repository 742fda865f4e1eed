#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
}  // namespace kestrova::testing
