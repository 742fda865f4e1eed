// The export's period check, the months of a range, the target name and the gauge.
#include "export/export_period.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrova {
namespace {

// The four numbers are start year, start month, end year and end month, with months counted from
// 0. FurtherMonths is (endYear − startYear) × 12 + endMonth − startMonth, so the last case gives
// 113 × 12 + 11 = 1367. A period is valid only when that count is at least 1.
TEST(ExportPeriod, TheStartMustComeBeforeTheEnd) {
    struct Case {
        ExportPeriod period;
        bool valid;
        int further;
    };
    const Case cases[] = {
        {{2007, 0, 2007, 0}, false, 0},    // one single month is refused
        {{2007, 0, 2007, 1}, true, 1},     // January to February: two months
        {{2008, 0, 2007, 11}, false, -1},  // a later start year
        {{2008, 5, 2008, 4}, false, -1},
        {{2007, 2, 2008, 1}, true, 11},  // March 2007 to February 2008
        {{2007, 0, 2120, 11}, true, 1367},
    };
    for (const Case& c : cases) {
        // The streamed start year and month label the case that failed.
        EXPECT_EQ(StartsBeforeEnd(c.period), c.valid) << c.period.startYear << c.period.startMonth;
        if (c.valid) {
            EXPECT_EQ(FurtherMonths(c.period), c.further);
        }
    }
}

TEST(ExportPeriod, MonthsOfARangeCrossTheYear) {
    const ExportPeriod period{2007, 2, 2008, 1};
    std::vector<std::pair<int, int>> months;
    // The bound is inclusive. FurtherMonths gives 11 here, so indices 0 to 11 yield twelve months.
    // MonthOfRange returns months counted from 1, so index 0, March, gives 3.
    for (int i = 0; i <= FurtherMonths(period); ++i) {
        const YearMonth ym = MonthOfRange(period, i);
        months.emplace_back(ym.year, ym.month);
    }
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), std::make_pair(2007, 3));
    // Index 9 is December, and index 10 wraps to January of the following year.
    EXPECT_EQ(months[9], std::make_pair(2007, 12));
    EXPECT_EQ(months[10], std::make_pair(2008, 1));
    EXPECT_EQ(months.back(), std::make_pair(2008, 2));
}

TEST(ExportPeriod, TargetNameKeepsAnyHtmlOrCsvAndOtherwiseTakesTheFormat) {
    struct Case {
        const char* chosen;
        ExportFormat format;
        const char* target;
    };
    // The chosen name is kept when "html" or "csv" appears anywhere in the path, in any case, even
    // in a folder name. Otherwise ".HTML" or ".CSV" is appended, so ".htm" alone does not count.
    const Case cases[] = {
        {"/tmp/report", ExportFormat::Csv, "/tmp/report.CSV"},
        {"/tmp/report", ExportFormat::Html, "/tmp/report.HTML"},
        {"/tmp/report.csv.txt", ExportFormat::Html, "/tmp/report.csv.txt"},
        {"/tmp/report.Html", ExportFormat::Csv, "/tmp/report.Html"},
        {"/tmp/report.htm", ExportFormat::Html, "/tmp/report.htm.HTML"},
        {"/tmp/x.csv/отчёт", ExportFormat::Html, "/tmp/x.csv/отчёт"},  // anywhere in the name
    };
    for (const Case& c : cases) EXPECT_EQ(ExportTargetName(c.chosen, c.format), c.target);
}

TEST(ExportPeriod, GaugeHidesAtNinetyAndShowsAgainAfterwards) {
    std::vector<std::pair<bool, int>> steps;
    for (int i = 0; i <= 10; ++i) {
        // GaugeAfterMonth(i, n) gives i × 100 / n as a percentage. With n = 10 each step adds 10,
        // and in this run only the value 90 is reported hidden.
        const GaugeState g = GaugeAfterMonth(i, 10);
        steps.emplace_back(g.visible, g.value);
    }
    const std::vector<std::pair<bool, int>> expected = {
        {true, 0},  {true, 10}, {true, 20}, {true, 30},  {true, 40}, {true, 50},
        {true, 60}, {true, 70}, {true, 80}, {false, 90}, {true, 100}};
    EXPECT_EQ(steps, expected);
}

TEST(ExportPeriod, GaugeRoundsHalvesToTheEvenNeighbour) {
    // Halves go to the even neighbour (12.5 → 12, 37.5 → 38), and other fractions round to the
    // nearest (66.7 → 67). 18 of 20 also lands on 90 and is hidden.
    EXPECT_EQ(GaugeAfterMonth(1, 8).value, 12);  // 12.5
    EXPECT_EQ(GaugeAfterMonth(3, 8).value, 38);  // 37.5
    EXPECT_EQ(GaugeAfterMonth(2, 3).value, 67);  // 66.7
    EXPECT_EQ(GaugeAfterMonth(1, 3).value, 33);
    EXPECT_FALSE(GaugeAfterMonth(18, 20).visible);
    EXPECT_EQ(GaugeAfterMonth(1367, 1367).value, 100);
}

}  // namespace
}  // namespace kestrova
