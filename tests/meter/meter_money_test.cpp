// A month's money as the file and the reports show it: the meter prices each minute and each
// second's bytes exactly, and the file and the exports show the sum with at most 15
// significant digits, exact to far below a kopeck.

#include <cmath>

#include "base/number_format.h"
#include "base/text_codec.h"
#include "export/stats_report.h"
#include "meter_fixture.h"

namespace kestrova::testing {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

// The digits from the first that is not 0 to the last that is not 0.
std::size_t SignificantDigits(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return digits.find_last_not_of('0') - first + 1;
}

TEST_F(MeterTest, ALongMixedMonthStoresAndReportsItsMoneyAsPeopleReadIt) {
    // 0,1 a minute and 0,37 a megabyte: neither is a binary fraction, so every sum of them
    // gathers error in its last binary places.
    rates.Append("0:00", "23:59", "0,1", "Все дни");
    Start(true, ',');
    double minutes = 0;
    std::uint64_t megabyteBytes = 0;
    int link = 10;
    // Twelve evenings: a dial-up hour priced by the minute, then a slow half hour at 4 KB/s
    // priced by the megabyte; the program is closed and started again every third evening.
    for (int evening = 0; evening < 12; ++evening) {
        Set("Count", "Edn", "0");
        Connect(++link);
        Seconds(47 * 60, 4100, 300);
        Disconnect(link);
        Seconds(1);
        minutes += 47;

        Set("Count", "Edn", "1");
        rates.Clear();
        rates.Append("0:00", "23:59", "0,37", "Все дни");
        Connect(++link);
        Seconds(30 * 60, 4093, 211);
        Disconnect(link);
        Seconds(1);
        megabyteBytes += 30 * 60 * 4093;
        rates.Clear();
        rates.Append("0:00", "23:59", "0,1", "Все дни");

        if (evening % 3 == 2) {
            meter->SaveAtClose();
            Start(true, ',');
        }
    }
    meter->SaveAtClose();

    const double expected = minutes * 0.1 + static_cast<double>(megabyteBytes) / kMiB * 0.37;
    EXPECT_NEAR(meter->MonthCost(), expected, 1e-9);
    const std::string stored = Stats().CostText();
    EXPECT_LE(SignificantDigits(stored), 15u) << stored;
    EXPECT_EQ(stored.find_first_of("eE."), std::string::npos) << stored;
    EXPECT_NEAR(*ParseDecimal(stored), expected, 1e-9) << stored;
    EXPECT_EQ(FormatFixed(*ParseDecimal(stored), 2, ','), FormatFixed(expected, 2, ','));

    // The reports show the stored text as it stands.
    const ExportPeriod period{2027, 1, 2027, 2};  // February and March
    const std::string csv = Cp1251ToUtf8(BuildReport(
        ExportFormat::Csv, period, MonthStatsFile::FolderFor(ProgramFolders::Beside(root)), ','));
    EXPECT_NE(csv.find(";" + stored + "р.;"), std::string::npos) << csv;
    const std::string html = Cp1251ToUtf8(BuildReport(
        ExportFormat::Html, period, MonthStatsFile::FolderFor(ProgramFolders::Beside(root)), ','));
    EXPECT_NE(html.find("Стоимость - " + stored + "&nbsp;р."), std::string::npos) << html;
}

}  // namespace
}  // namespace kestrova::testing
