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
         })
        EXPECT_FALSE(ParseLedgerLine(line)) << line;
}

}  // namespace
}  // namespace kestrova
