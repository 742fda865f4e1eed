// The exported page as a browser shows it: Debian's Chromium, headless, on the file alone,
// saves a picture of it beside the other screenshots for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "export/report_file.h"
#include "export/stats_report.h"
#include "support/chromium.h"
#include "support/fakes.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

TEST(ReportInBrowser, ChromiumShowsTheExportedPage) {
    const std::string chromium = testing::Chromium();
    if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh adds it)";
    testing::TempDir dir;
    const fs::path stats = dir.path() / "stats";
    fs::create_directory(stats);
    const char* costs[] = {"152,4", "98,75", "1204,5", "<script>alert(1)</script>"};
    for (int month = 9; month <= 12; ++month)
        testing::WriteAll(stats / (std::to_string(month) + "-2007.ini"),
                          "[Count]\r\nSecond=" + std::to_string(month * 40000 + 17) +
                              "\r\nCost=" + costs[month - 9] +
                              "\r\nTotalTraficIn=" + std::to_string(month * 250000000LL) +
                              "\r\nTotalTraficOut=" + std::to_string(month * 3000000) + "\r\n");
    testing::WriteAll(stats / "2-2008.ini",
                      "[Count]\r\nSecond=360000\r\nCost=12,3456789\r\n"
                      "TotalTraficIn=3221225472\r\nTotalTraficOut=1023\r\n");

    const fs::path out = KESTROVA_SCREENSHOTS;
    fs::create_directories(out);
    const fs::path page = out / "export-report.html";
    const fs::path picture = out / "export-report.png";
    fs::remove(picture);
    ASSERT_FALSE(
        WriteReportFile(page, BuildReport(ExportFormat::Html, {2007, 8, 2008, 1}, stats, ',')));

    EXPECT_EQ(testing::ChromiumScreenshot(chromium, page, picture, dir.path() / "profile"), 0);
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_GT(fs::file_size(picture), 10000u);  // a page drawn, not an empty picture
}

}  // namespace
}  // namespace kestrova
