#include "ledger/ledger_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/fakes.h"

namespace kestrova {
namespace {

using testing::TempDir;

TEST(LedgerFile, LineReadsBackAndCutLinesArePassedOver) {
    TempDir dir;
    const auto file = dir.path() / "2026-12.txt";
    const LedgerRow row{{2026, 12, 31}, 86390, 86399, "ppp0", 10, 123456789012ULL, 42, 0.5};
    EXPECT_EQ(LedgerLine(row), "2026-12-31 23:59:50 23:59:59 ppp0 10 123456789012 42 0.5\n");
    ASSERT_TRUE(AppendLedgerLine(file, LedgerLine(row)));
    // A kill in the middle of a line: the cut line is passed over, the next one stands alone.
    {
        std::ofstream out(file, std::ios::app);
        out << "2026-12-31 23:59:50 23:59:59 pp";
    }
    LedgerRow more = row;
    more.end = 86399;
    more.seconds = 5;
    more.bytesIn = 8;
    more.money = 0.25;
    ASSERT_TRUE(AppendLedgerLine(file, LedgerLine(more)));
    const std::vector<LedgerRow> rows = ReadLedgerFile(file);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].seconds, 15);
    EXPECT_EQ(rows[0].bytesIn, 123456789020ULL);
    EXPECT_DOUBLE_EQ(rows[0].money, 0.75);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(LedgerFile, DamagedLinesAreRefused) {
    for (const char* line : {
             "",
             "2026-02-30 00:00:00 00:00:01 ppp0 1 0 0 0.0",   // no such day
             "2026-12-31 24:00:00 00:00:01 ppp0 1 0 0 0.0",   // no such time
             "2026-12-31 00:00:00 00:00:01 ppp0 -1 0 0 0.0",  // negative seconds
             "2026-12-31 00:00:00 00:00:01 ppp0 1 0 0 0,5",   // a comma
             "2026-12-31 00:00:00 00:00:01 ppp0 1 0 0",       // a field short
             "2026-12-31 00:00:00 00:00:01 ppp0 1 x 0 0.0",
             "2026-12-31 00:00:00 00:00:01 ppp0 1 0 0 0.0 7",  // a field too many
             "2026-12-31 00:00:00 00:00:01  ppp0 1 0 0 0.0",   // an empty field
             "2026-1-031 00:00:00 00:00:01 ppp0 1 0 0 0.0",    // a date out of its places
             "+026-12-31 00:00:00 00:00:01 ppp0 1 0 0 0.0",
             "2026-12-31 0-:00:00 00:00:01 ppp0 1 0 0 0.0",
         })
        EXPECT_FALSE(ParseLedgerLine(line)) << line;
}

// A month file as the writer leaves it: a record rewritten in its two slots, one moved to the
// end, an addition, a slot torn by a power cut (its day the earliest), and a day's hours. Read
// for the writer, for figures alone, or for the hours alone, it gives the same.
TEST(LedgerFile, EveryWayOfReadingAMonthAgrees) {
    TempDir dir;
    const auto file = dir.path() / "2026-12.txt";
    const auto row = [](int day, int start, std::int64_t seconds, double money) {
        return LedgerRow{{2026, 12, day},
                         start,
                         start + static_cast<int>(seconds) - 1,
                         "ppp0",
                         seconds,
                         static_cast<std::uint64_t>(seconds) * 100,
                         7,
                         money};
    };
    const auto content = [](const LedgerRow& r) {
        std::string line = LedgerLine(r);
        line.pop_back();
        return line;
    };
    DayHours hours{};
    hours[3] = {40, 4000, 14, 0.4};
    std::string torn = SealedSlot(content(row(1, 60, 10, 0.1)), 9, 0);
    torn.replace(torn.find(" 10 "), 4, " 99 ");
    const std::string text =
        std::string(kLedgerHeader) + "\n" + SealedSlot(content(row(5, 10800, 10, 0.1)), 1, 128) +
        SealedSlot(content(row(5, 10800, 20, 0.2)), 2, 128) +
        SealedSlot(content(row(6, 600, 30, 0.3)), 1, 0) + "\n" + torn +
        SealedSlot(content(row(5, 10800, 30, 0.3)), 3, 0) + LedgerLine(row(6, 600, 5, 0.05)) +
        SealedSlot(HoursContent({2026, 12, 5}, hours), 4, kHoursSlot);
    std::ofstream(file, std::ios::binary) << text;

    const LedgerMonth kept = ReadLedgerMonth(file);
    const LedgerMonth figures = ReadLedgerMonth(file, LedgerRecords::kLeftOut);
    const LedgerMonth alone = ReadLedgerMonth(file, LedgerRecords::kHoursAlone);
    ASSERT_EQ(kept.rows.size(), 2u);
    EXPECT_EQ(kept.rows[0].seconds, 30);  // the newest slot, wherever it lies
    EXPECT_EQ(kept.rows[1].seconds, 35);  // its record and the addition
    EXPECT_DOUBLE_EQ(kept.rows[1].money, 0.35);
    EXPECT_EQ(kept.rowRecords.size(), 2u);
    EXPECT_EQ(kept.rowRecords.at({{2026, 12, 5}, 10800, "ppp0"}).first, 3u);
    ASSERT_EQ(figures.rows.size(), kept.rows.size());
    for (std::size_t i = 0; i < kept.rows.size(); ++i)
        EXPECT_EQ(LedgerLine(figures.rows[i]), LedgerLine(kept.rows[i]));
    EXPECT_TRUE(figures.rowRecords.empty());
    EXPECT_TRUE(alone.rows.empty());
    for (const LedgerMonth* month : {&kept, &figures, &alone}) {
        ASSERT_EQ(month->hours.size(), 1u);
        EXPECT_EQ(month->hours.at({2026, 12, 5})[3].bytesIn, 4000u);
    }
    // The torn slot's day is no day of the ledger.
    EXPECT_EQ(EarliestLedgerDay(file), (CalendarDay{2026, 12, 5}));
}

}  // namespace
}  // namespace kestrova
