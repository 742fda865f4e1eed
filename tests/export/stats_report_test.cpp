// The report writers, byte for byte against fixture files written from the report's lines.
#include "export/stats_report.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/text_codec.h"
#include "meter/month_stats_file.h"
#include "support/fakes.h"

namespace kestrova {
namespace {

using testing::ReadAll;
using testing::WriteAll;

// Fixture bytes come from the folder named by KESTROVA_EXPORT_FIXTURES. An empty read is flagged
// so that a missing fixture fails here, not as a mismatch later.
std::string Fixture(const std::string& name) {
    const std::string bytes = ReadAll(std::filesystem::path(KESTROVA_EXPORT_FIXTURES) / name);
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

class StatsReport : public ::testing::Test {
protected:
    // Each month file is named by its key plus ".ini", with the month counted from 1 and then the
    // year, such as "11-2007".
    void Month(const std::string& key, const std::string& text) {
        WriteAll(dir.path() / (key + ".ini"), text);
    }
    // November 2007 to February 2008 with files for November and February only: November as
    // the meter writes it (padded), February as a file of 32-bit days left it, with a total
    // past 2 GiB stored negative and a crafted cost.
    void GapsFiles() {
        // MonthStatsText builds the text the meter writes for these seconds, cost and byte totals,
        // with ',' as the decimal separator.
        WriteAll(dir.path() / "11-2007.ini",
                 MonthStatsText({360000, 12.3456789, 1073741824, 1536}, ',', 256));
        Month("2-2008",
              "[Count]\r\nSecond=59\r\nCost=<script>alert(\"x\")</script>\r\n"
              "TotalTraficIn=-1073741824\r\nTotalTraficOut=1023\r\n");
        // December 2008 lies past the end of every range used with these files, so a report that
        // read it would differ from the fixtures.
        Month("12-2008", "[Count]\r\nSecond=1\r\n");  // outside the range
    }
    testing::TempDir dir;
};

TEST_F(StatsReport, WritesTheFixturesByteForByte) {
    GapsFiles();
    struct Case {
        ExportFormat format;
        ExportPeriod period;
        const char* fixture;
    };
    // {2007, 10, 2008, 1} is November 2007 to February 2008. The 2009–2010 range has no files at
    // all, which gives the empty fixtures.
    const Case cases[] = {
        {ExportFormat::Html, {2007, 10, 2008, 1}, "gaps.html"},
        {ExportFormat::Csv, {2007, 10, 2008, 1}, "gaps.csv"},
        {ExportFormat::Html, {2009, 0, 2010, 5}, "empty.html"},
        {ExportFormat::Csv, {2009, 0, 2010, 5}, "empty.csv"},
    };
    for (const Case& c : cases) {
        const std::string report = BuildReport(c.format, c.period, dir.path(), ',');
        // On a mismatch the report is printed converted from Windows-1251, because its bytes are
        // in that code page.
        EXPECT_EQ(report, Fixture(c.fixture)) << c.fixture << "\n" << Cp1251ToUtf8(report);
    }
}

TEST_F(StatsReport, AnEmptyRangeIsHeadAndTailAlone) {
    const std::string html = BuildReport(ExportFormat::Html, {2007, 0, 2007, 5}, dir.path(), ',');
    // Equal counts of '\n' and '\r' show that each of the 32 lines of head and tail ends in CRLF.
    EXPECT_EQ(std::count(html.begin(), html.end(), '\n'), 32);
    EXPECT_EQ(std::count(html.begin(), html.end(), '\r'), 32);
}

TEST_F(StatsReport, MarchToFebruaryWritesTwelveMonthsInOrder) {
    std::vector<int> written;
    for (int i = 0; i < 12; ++i) {
        // k counts months from January 2007 and starts at March. k % 12 + 1 is the month number
        // and 2007 + k / 12 the year, so i = 9 gives 12-2007 and i = 10 gives 1-2008. m = i + 1
        // gives each month distinct figures.
        const int k = 2 + i;
        const int m = i + 1;
        Month(std::to_string(k % 12 + 1) + "-" + std::to_string(2007 + k / 12),
              "[Count]\r\nSecond=" + std::to_string(m * 61) + "\r\nCost=" + std::to_string(m) +
                  "\r\nTotalTraficIn=" + std::to_string(m * 1024) +
                  "\r\nTotalTraficOut=" + std::to_string(m * 1048576) + "\r\n");
    }
    Month("2-2007", "[Count]\r\nSecond=5\r\n");  // either side of the range
    Month("3-2008", "[Count]\r\nSecond=5\r\n");
    // The callback receives the index within the range of each month written, so all twelve
    // indices appear in order when every month has a file.
    const std::string csv = BuildReport(ExportFormat::Csv, {2007, 2, 2008, 1}, dir.path(), ',',
                                        [&written](int i) { written.push_back(i); });
    EXPECT_EQ(csv, Fixture("march_to_february.csv"));
    EXPECT_EQ(written, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(StatsReport, MissingMonthsAreNotCounted) {
    GapsFiles();
    std::vector<int> written;
    BuildReport(ExportFormat::Csv, {2007, 10, 2008, 1}, dir.path(), ',',
                [&written](int i) { written.push_back(i); });
    // Only November (index 0) and February (index 3) have files in the range. December and January
    // are passed over without a call.
    EXPECT_EQ(written, (std::vector<int>{0, 3}));
}

TEST(StatsReportValues, SizesStayInMegabytesAndUseTheGivenSeparator) {
    struct Case {
        std::uint64_t bytes;
        char separator;
        const char* text;
    };
    // The unit is chosen from the byte count, not from the rounded figure. So 1048575 bytes, which
    // is 1023.999 KB, prints as 1024,00 КБ. Megabytes are the largest unit, so 2^42 bytes stays
    // 4194304 МБ.
    const Case cases[] = {
        {0, ',', "0,00 Байт"},
        {1023, '.', "1023.00 Байт"},
        {1024, ',', "1,00 КБ"},
        {1048575, ',', "1024,00 КБ"},  // rounds up, still kilobytes
        {1048576, ',', "1,00 МБ"},
        {1073741824, ',', "1024,00 МБ"},
        {3221225472, ',', "3072,00 МБ"},
        {1ULL << 42, '.', "4194304.00 МБ"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReportSize(c.bytes, c.separator), c.text) << c.bytes;
}

TEST(StatsReportValues, EscapesEveryHtmlSpecialCharacter) {
    EXPECT_EQ(EscapeHtml(R"(<a href="x">&'</a>)"),
              "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
    EXPECT_EQ(EscapeHtml("12,5"), "12,5");
}

TEST(StatsReportValues, CsvCellsAreQuotedAndFormulasDefused) {
    const struct {
        const char* text;
        bool number;
        const char* cell;
    } cases[] = {
        {"12,50р.", false, "12,50р."},
        {"1;5р.", false, "\"1;5р.\""},
        {"say \"hi\"", false, "\"say \"\"hi\"\"\""},
        {"two\r\nlines", false, "\"two\r\nlines\""},
        {"=HYPERLINK(\"http://x\")", false, "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1", false, "'+1"},
        {"@SUM(A1)", false, "'@SUM(A1)"},
        {"-2,50р.", true, "-2,50р."},  // a negative number is a number
        {"-x", false, "'-x"},
        {"", false, ""},
    };
    // A cell is quoted when it holds ';', '"' or a line break, and inner quotes are doubled. Text
    // starting with '=', '+', '@' or '-' gets a leading apostrophe unless the number flag is set.
    // The HYPERLINK case needs both.
    for (const auto& c : cases) EXPECT_EQ(CsvCell(c.text, c.number), c.cell) << c.text;
    // A number is an optional sign, digits and at most one ',' or '.', which may trail as in "3,".
    // Exponents, units, a lone sign or separator, and a leading '=' are rejected.
    for (const char* number : {"12", "-12,5", "+0.25", "3,"}) EXPECT_TRUE(LooksLikeNumber(number));
    for (const char* text : {"", "-", ",", "1,2,3", "1e5", "=1", "12 руб"})
        EXPECT_FALSE(LooksLikeNumber(text)) << text;
}

// Six fields on every line, whatever a hand put into a month file's cost.
TEST_F(StatsReport, AHandEditedCostKeepsSixFields) {
    // The cost is written with "р." appended. "1;5" must come out quoted so its ';' does not split
    // the line into a seventh field.
    Month("1-2007", "[Count]\r\nCost=1;5\r\n");
    Month("2-2007", "[Count]\r\nCost=-3,25\r\n");
    Month("3-2007", "[Count]\r\nCost==1+1\r\n");
    const std::string csv =
        Cp1251ToUtf8(BuildReport(ExportFormat::Csv, {2007, 0, 2007, 2}, dir.path(), ','));
    EXPECT_NE(csv.find(";\"1;5р.\";"), std::string::npos) << csv;
    // "-3,25" passes LooksLikeNumber, so its sign gets no apostrophe, while "=1+1" gets one.
    EXPECT_NE(csv.find(";-3,25р.;"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";'=1+1р.;"), std::string::npos) << csv;
}

TEST_F(StatsReport, AMonthFileThatCannotBeReadStopsTheExport) {
    // A folder named as May's month file exists but cannot be read as one. The export must throw
    // MonthReadError naming the file instead of treating the month as absent.
    std::filesystem::create_directory(dir.path() / "5-2007.ini");
    try {
        BuildReport(ExportFormat::Csv, {2007, 3, 2007, 5}, dir.path(), ',');
        FAIL() << "a month that cannot be read must not be passed over as missing";
    } catch (const MonthReadError& error) {
        EXPECT_NE(std::string(error.what()).find("5-2007.ini"), std::string::npos);
    }
}

TEST_F(StatsReport, ACostInWindows1251IsKeptAsItStands) {
    // Cost bytes already in Windows-1251 are copied through unconverted, followed by the "р."
    // suffix.
    Month("1-2007", "[Count]\r\nCost=" + Utf8ToCp1251("12 руб") + "\r\n");
    const std::string csv = BuildReport(ExportFormat::Csv, {2007, 0, 2007, 1}, dir.path(), ',');
    EXPECT_NE(csv.find(Utf8ToCp1251(";12 рубр.;")), std::string::npos);
}

}  // namespace
}  // namespace kestrova
