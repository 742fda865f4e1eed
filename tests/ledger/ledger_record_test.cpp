#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ledger/calendar.h"
#include "ledger/day_ledger.h"
#include "ledger/ledger_file.h"
#include "ledger/ledger_problems.h"
#include "ledger/ledger_record.h"
#include "ledger/period_book.h"
#include "support/fakes.h"
#include "support/irregular_file.h"

namespace kestrova::testing {
namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

LedgerRow Row(std::int64_t seconds, double money) {
    return {{2027, 3, 10},
            43200,
            static_cast<int>(43200 + seconds - 1),
            "ppp0",
            seconds,
            static_cast<std::uint64_t>(seconds) * 1000,
            10,
            money};
}

std::string Content(const LedgerRow& row) {
    std::string line = LedgerLine(row);
    line.pop_back();
    return line;
}

// A record is rewritten in place, in its two slots by turns: the file does not grow, and a
// slot cut short by a power cut leaves the state before it; one that outgrows its slots
// moves to the end, and the newest still wins.
TEST(LedgerRecord, RewrittenInPlaceAndACutSlotLeavesTheStateBefore) {
    TempDir dir;
    const auto file = dir.path() / "2027-03.txt";
    RecordPlace place;
    ASSERT_TRUE(WriteLedgerRecord(place, file, Content(Row(10, 0.1)), 1, 0));
    const auto size = std::filesystem::file_size(file);
    for (std::uint64_t sequence = 2; sequence <= 30; ++sequence)
        ASSERT_TRUE(WriteLedgerRecord(place, file, Content(Row(10 * sequence, 0.1)), sequence, 0));
    EXPECT_EQ(std::filesystem::file_size(file), size);
    ASSERT_EQ(ReadLedgerFile(file).size(), 1u);
    EXPECT_EQ(ReadLedgerFile(file)[0].seconds, 300);

    // The last write (slot `next ^ 1`) cut in its middle.
    {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(place.offset[place.next ^ 1] + 20);
        out << "~~~~";
    }
    TakeLedgerProblems();
    const auto rows = ReadLedgerFile(file);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].seconds, 290);
    EXPECT_TRUE(TakeLedgerProblems().empty()) << "a cut slot is passed over silently";

    // Outgrown: the record moves, the slots left behind are older.
    LedgerRow big = Row(300, 1e40);
    big.bytesIn = big.bytesOut = UINT64_MAX;
    ASSERT_TRUE(WriteLedgerRecord(place, file, Content(big), 31, 0));
    EXPECT_GT(std::filesystem::file_size(file), size);
    ASSERT_EQ(ReadLedgerFile(file).size(), 1u);
    EXPECT_EQ(ReadLedgerFile(file)[0].bytesIn, UINT64_MAX);
    EXPECT_EQ(ReadLedgerFile(file)[0].money, 1e40);
}

// A file of the earlier form (a line per ten seconds): converted once, in one atomic write,
// to the same rows and money, hours taken from each line's last second; a line with bad
// numbers kept for a person to mend; a second start changes nothing; a file that cannot be
// read is left where it is and named.
TEST(LedgerRecord, EarlierFormIsConvertedOnceWithNothingLostOrTwice) {
    TempDir dir;
    const ProgramFolders folders = ProgramFolders::Beside(dir.path());
    const auto folder = LedgerFolderFor(folders);
    std::filesystem::create_directories(folder);
    const auto file = LedgerFileFor(folder, 2027, 3);
    const std::string bad = "2027-03-10 13:00:00 13:00:09 ppp0 10 0 0 nan";
    std::ofstream(file) << "2027-03-10 12:59:50 12:59:59 ppp0 10 1000 100 0.1\n"
                           "2027-03-10 12:59:50 13:00:09 ppp0 10 2000 200 0.2\n"
                           "2027-03-10 18:00:00 18:00:04 wwan0 5 50 5 0.05\n"
                        << bad << "\n2027-03-11 00:00:00 00:00:";  // cut by a kill
    TakeLedgerProblems();
    const LedgerMonth before = ReadLedgerMonth(file);
    ASSERT_TRUE(before.earlierForm);

    DayLedger first(folders, nullptr, nullptr);
    const std::string converted = Bytes(file);
    EXPECT_EQ(converted.rfind(std::string(kLedgerHeader) + "\n", 0), 0u) << converted;
    EXPECT_NE(converted.find(bad + "\n"), std::string::npos);
    const LedgerMonth after = ReadLedgerMonth(file);
    EXPECT_FALSE(after.earlierForm);
    ASSERT_EQ(after.rows.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(after.rows[i].seconds, before.rows[i].seconds);
        EXPECT_EQ(after.rows[i].end, before.rows[i].end);
        EXPECT_EQ(after.rows[i].bytesIn, before.rows[i].bytesIn);
        EXPECT_EQ(after.rows[i].money, before.rows[i].money);
    }
    const DayHours& hours = after.hours.at({2027, 3, 10});
    EXPECT_EQ(hours[12].seconds, 10);
    EXPECT_EQ(hours[13].seconds, 10);
    EXPECT_EQ(hours[18].bytesIn, 50u);

    DayLedger second(folders, nullptr, nullptr);
    EXPECT_EQ(Bytes(file), converted);

    int month = 0;
    for (const char* kind : kIrregularFileKinds) {
        SCOPED_TRACE(kind);
        const auto odd = LedgerFileFor(folder, 2026, ++month);
        ASSERT_TRUE(MakeIrregularFile(odd, kind));
        TakeLedgerProblems();
        DayLedger again(folders, nullptr, nullptr);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(odd)));
        const auto told = TakeLedgerProblems();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].message.find(odd.string()), std::string::npos) << told[0].message;
    }
}

// Making figures writes nothing, yet counts what the ledger holds back; a day's hours add up
// to the day exactly, and to its connections' records.
TEST(LedgerRecord, ReadingWritesNothingAndTheHoursAddUpToTheDay) {
    TempDir dir;
    const ProgramFolders folders = ProgramFolders::Beside(dir.path());
    FakeClock clock;
    clock.Set(2027, 3, 10, 14, 0, 5);
    PeriodBook book(folders, clock, [] { return 1; });
    DayLedger ledger(folders, &book, nullptr);
    book.HeldBackBy([&ledger] { return ledger.HeldBack(); });
    LocalDateTime at = clock.Now();
    const auto use = [&](int hour, int minute, int seconds) {
        at.hour = hour;
        at.minute = minute;
        at.second = 0;
        for (int i = 0; i < seconds; ++i, ++at.second) ledger.Used({at, "ppp0", 1, 1500, 20, 0.1});
    };
    use(9, 0, 30);
    ledger.ConnectionEnded();
    use(12, 59, 45);  // across the hour: 12:59:00 to 12:59:44 and ...
    use(13, 0, 30);
    use(14, 0, 5);  // 5 s held back
    const auto file = LedgerFileFor(LedgerFolderFor(folders), 2027, 3);
    const std::string stored = Bytes(file);
    const auto modified = std::filesystem::last_write_time(file);

    const PeriodFigures period = book.Figures(0);
    const PeriodFigures day = book.FiguresOfDay({2027, 3, 10});
    book.Figures(1);
    EXPECT_EQ(Bytes(file), stored);
    EXPECT_EQ(std::filesystem::last_write_time(file), modified);

    EXPECT_EQ(period.seconds, 110);
    EXPECT_EQ(day.seconds, 110);
    ASSERT_EQ(day.hours.size(), 24u);
    std::int64_t seconds = 0;
    std::uint64_t bytesIn = 0;
    double money = 0;
    for (const HourFigures& hour : day.hours) {
        seconds += hour.seconds;
        bytesIn += hour.bytesIn;
        money += hour.money;
    }
    EXPECT_EQ(day.hours[9].seconds, 30);
    EXPECT_EQ(day.hours[12].seconds, 45);
    EXPECT_EQ(day.hours[13].seconds, 30);
    EXPECT_EQ(day.hours[14].seconds, 5);
    EXPECT_EQ(seconds, day.seconds);
    EXPECT_EQ(bytesIn, day.bytesIn);
    EXPECT_EQ(money, day.money);
    EXPECT_NEAR(day.money, period.money, 1e-9);
    EXPECT_EQ(day.days.size(), 1u);
    EXPECT_TRUE(day.today);

    // Stored at close: the files alone now say as much.
    ledger.Store();
    EXPECT_EQ(ReadLedgerMonth(file).hours.at({2027, 3, 10})[14].seconds, 5);
}

}  // namespace
}  // namespace kestrova::testing
