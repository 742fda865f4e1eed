#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "meter/month_stats_file.h"
#include "meter/month_stats_record.h"
#include "support/fakes.h"

namespace kestrova {
namespace {

TEST(MonthStatsFile, PathRule) {
    EXPECT_EQ(MonthStatsFile::PathFor(ProgramFolders::Beside("/opt/k"), "3-2007"),
              "/opt/k/stats/3-2007.ini");
}

TEST(MonthStatsFile, RoundTrip) {
    testing::TempDir dir;
    MonthStatsFile stats(dir.path() / "11-2007.ini");
    stats.Write({86399, 1234.56789, 6000000000ull, 12}, ',');
    EXPECT_EQ(stats.Seconds(), 86399);
    EXPECT_DOUBLE_EQ(*stats.Cost(), 1234.56789);
    EXPECT_EQ(stats.CostText(), "1234,56789");
    EXPECT_EQ(stats.TrafficIn(), 6000000000ull);
    EXPECT_EQ(stats.TrafficOut(), 12u);
}

// The cost as people read it: at most 15 significant digits, no exponent, no trailing zeros.
// Any amount of up to 15 digits reads back exactly; beyond them only the error the sums left
// in the last binary places goes.
TEST(MonthStatsFile, CostIsPlainDecimalOfAtMostFifteenDigits) {
    testing::TempDir dir;
    const struct {
        double cost;
        char separator;
        const char* text;
    } cases[] = {
        {3.8e-05, ',', "0,000038"},  // 38 bytes at 1 a megabyte, near enough
        {0.1 + 0.2, '.', "0.3"},
        {9.200000000000001, ',', "9,2"},
        {1.8318542480468751, ',', "1,83185424804688"},
        {0.2313690185546875, ',', "0,231369018554688"},
        {9.9999999999999995, '.', "10"},
        {1e-7, '.', "0.0000001"},
        {123456789012.5, ',', "123456789012,5"},
        {1e16, '.', "10000000000000000"},
        {-2.5, ',', "-2,5"},
        {0, ',', "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MonthStatsFile stats(dir.path() / "1-2027.ini");
        stats.Write({1, c.cost, 2, 3}, c.separator);
        EXPECT_EQ(stats.CostText(), c.text);
        EXPECT_NEAR(*stats.Cost(), c.cost, std::fabs(c.cost) * 1e-14);
    }
}

TEST(MonthStatsFile, ExponentFormOfEarlierBuildsIsRead) {
    testing::TempDir dir;
    const struct {
        const char* text;
        std::optional<double> cost;
    } cases[] = {
        {"3.8e-05", 3.8e-05}, {"3,8E-5", 3.8e-05},    {"1.5e+15", 1.5e15},
        {"-2e3", -2000.0},    {"12,5", 12.5},         {"1e", std::nullopt},
        {"e5", std::nullopt}, {"1e5x", std::nullopt}, {"1e99999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testing::WriteAll(dir.path() / "1-2027.ini", std::string("[Count]\r\nCost=") + c.text);
        EXPECT_EQ(MonthStatsFile(dir.path() / "1-2027.ini").Cost(), c.cost);
    }
}

// The once-a-second write is one write in place: the file keeps its size, whatever the
// figures, and never shrinks.
TEST(MonthStatsFile, WriteKeepsTheFileSize) {
    testing::TempDir dir;
    const auto file = dir.path() / "1-2027.ini";
    testing::WriteAll(file, "[Count]\r\nSecond=5\r\n");  // an earlier build's file
    MonthStatsFile stats(file);
    stats.Write({6, 0.5, 100, 10}, '.');
    const auto size = std::filesystem::file_size(file);
    const std::string head =
        "[Count]\r\nSecond=6\r\nCost=0.5\r\nTotalTraficIn=100\r\nTotalTraficOut=10\r\n";
    const std::string text = testing::ReadAll(file);
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.find_first_not_of("\r\n", head.size()), std::string::npos);  // empty lines
    const MonthFigures figures[] = {
        {7, 12345678.0625, 987654321987ull, 123456789123ull}, {0, 0, 0, 0}, {1, 0.1, 1, 1}};
    for (const auto& f : figures) {
        stats.Write(f, ',');
        EXPECT_EQ(std::filesystem::file_size(file), size);
        EXPECT_EQ(stats.Seconds(), f.seconds);
        EXPECT_EQ(*stats.Cost(), f.cost);
        EXPECT_EQ(stats.TrafficIn(), f.trafficIn);
        EXPECT_EQ(stats.TrafficOut(), f.trafficOut);
    }
    // A cost too long for the record makes the file larger; it stays that size from then on.
    stats.Write({1, 1e300, 1, 1}, '.');
    const auto larger = std::filesystem::file_size(file);
    EXPECT_GT(larger, size);
    stats.Write({1, 1, 1, 1}, '.');
    EXPECT_EQ(std::filesystem::file_size(file), larger);
    EXPECT_EQ(*stats.Cost(), 1.0);
}

TEST(MonthStatsRecord, EachSecondsTextIsTheWholeTextsBytes) {
    // Figures one after the other as the ticks give them: changes of the same width, wider
    // and narrower ones, a cost that goes to -0 and back, another separator, a larger size.
    struct Step {
        MonthFigures figures;
        char separator;
        std::size_t size;
    };
    const Step steps[] = {
        {{0, 0, 0, 0}, ',', 256},
        {{1, 0, 0, 0}, ',', 256},
        {{2, 0.5, 1500, 0}, ',', 256},
        {{9, 0.75, 1600, 40}, ',', 256},
        {{10, 0.75, 1600, 40}, ',', 256},
        {{11, 12.25, 999999, 41}, ',', 256},
        {{12, 12.25, 1000000, 41}, ',', 256},
        {{13, -0.0, 1000000, 41}, ',', 256},
        {{14, 0.0, 1000000, 41}, ',', 256},
        {{15, 0.0, 1000000, 41}, '.', 256},
        {{16, 1.5, 1000000, 41}, '.', 256},
        {{17, 1e300, 1000000, 41}, '.', 256},
        {{18, 2e300, 1000000, 41}, '.', 400},
        {{19, 2.5, 1000000, 41}, '.', 400},
        {{2147483647, 2.5, 6000000000ull, 41}, '.', 400},
    };
    MonthStatsRecord record;
    for (const Step& step : steps) {
        EXPECT_EQ(record.Text(step.figures, step.separator, step.size),
                  MonthStatsText(step.figures, step.separator, step.size))
            << step.figures.seconds << " s";
    }
}

TEST(MonthStatsFile, BadFilesReadAsZero) {
    testing::TempDir dir;
    std::mt19937 random(7);
    std::string junk(4096, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    const std::string files[] = {
        "",
        junk,
        std::string(1 << 20, 'S'),
        "[Count]\nSecond\nCost\n=5\n",
        "[Count]\r\nSecond=abc\r\nTotalTraficIn=12x\r\n",
        "Second=5\r\n[Other]\r\nSecond=6\r\n",
    };
    for (const auto& bytes : files) {
        const auto file = dir.path() / "1-2027.ini";
        testing::WriteAll(file, bytes);
        MonthStatsFile stats(file);
        EXPECT_EQ(stats.Seconds(), 0);
        EXPECT_EQ(stats.TrafficIn(), 0u);
        EXPECT_EQ(stats.TrafficOut(), 0u);
        const auto cost = stats.Cost();
        EXPECT_TRUE(!cost || *cost == 0.0);
    }
    testing::WriteAll(dir.path() / "2-2027.ini", "[count]\r\nsecond=5\r\n[Count]\r\nSecond=9\r\n");
    EXPECT_EQ(MonthStatsFile(dir.path() / "2-2027.ini").Seconds(), 5);  // the first wins
}

}  // namespace
}  // namespace kestrova
