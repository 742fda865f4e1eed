// The logic's texts and the exports in English, through the translation the program ships,
// compiled from translations/kestrova_en.ts; without a translator, the Russian of today.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <functional>
#include <string>

#include "base/regular_file.h"
#include "base/temp_folder.h"
#include "base/words.h"
#include "base/write_failure.h"
#include "budget/budget_watch.h"
#include "export/report_file.h"
#include "export/stats_report.h"
#include "ledger/period_report.h"
#include "meter/metered_link.h"
#include "meter/month_stats_file.h"
#include "meter/value_format.h"
#include "nettools/dial_up_list.h"
#include "nettools/ping_series.h"
#include "rates/rate_editing.h"
#include "settings/options_settings.h"
#include "support/chromium.h"
#include "support/fakes.h"

namespace kestrova {
namespace {

// Adapts Qt's lookup to the translator hook that the logic's Word calls. The installed QTranslator
// is asked for the source in its context, with its disambiguation and plural count, and the result
// comes back as UTF-8. A source with no translation comes back unchanged.
std::string QtWord(const char* context, const char* source, const char* disambiguation, int n) {
    return QCoreApplication::translate(context, source, disambiguation, n).toStdString();
}

// Cyrillic in UTF-8: the lead bytes of U+0400 to U+04FF.
bool HasCyrillic(const std::string& utf8) {
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes of other UTF-8 characters lie in 0x80–0xBF, so only a lead byte in
        // this range can match. "Март" is caught at its first byte, 0xD0.
        if (byte >= 0xD0 && byte <= 0xD3) return true;
    }
    return false;
}

// Cyrillic in windows-1251, the exports' encoding: Ё, ё and А to я.
bool HasCyrillic1251(const std::string& bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Plain ASCII, digits, commas and "$" all lie below 0xC0. The euro sign the CSV uses
        // (0x88) is neither of the two single letters, so it passes.
        if (byte >= 0xC0 || byte == 0xA8 || byte == 0xB8) return true;
    }
    return false;
}

// A fixture with one application and one English translator for the whole suite, and a fresh
// temporary folder for each test.
class English : public ::testing::Test {
protected:
    // Runs once per suite. The variables are static because QCoreApplication needs argc and argv
    // to stay valid for its whole life, and both the application and the translator must outlive
    // every translate call in the suite.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "words_english_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        static QTranslator english;
        // If the compiled .qm cannot be loaded, the suite stops here, since every later check
        // would only see the Russian sources.
        ASSERT_TRUE(english.load(QString::fromUtf8(KESTROVA_ENGLISH_QM)));
        QCoreApplication::installTranslator(&english);
    }
    // Each test routes Word through Qt. TearDown clears the hook, so anything that runs afterwards
    // gets the untranslated sources again.
    void SetUp() override { SetWordTranslator(QtWord); }
    void TearDown() override { SetWordTranslator(nullptr); }

    // Builds December 2026 with `days` days, `elapsed` of them passed, and 120 spent, all of it on
    // day `elapsed`. With the defaults, moneyPerDay = 120 / 10 = 12 and projectedMoney = 12 * 31 =
    // 372, which the report test expects as 12.00$ and 372.00$.
    PeriodFigures December(int elapsed = 10, int days = 31) const {
        PeriodFigures p;
        p.first = {2026, 12, 1};
        p.last = {2026, 12, days};
        p.daysInPeriod = days;
        p.elapsedDays = elapsed;
        p.money = 120;
        p.moneyPerDay = 120.0 / elapsed;
        p.projectedMoney = p.moneyPerDay * days;
        p.bytesIn = 1536;
        // 3 << 20 is 3 MB sent, beside 1536 bytes (1.5 KB) received.
        p.bytesOut = 3u << 20;
        p.recorded = true;
        p.today = CalendarDay{2026, 12, elapsed};
        for (int day = 1; day <= days; ++day) {
            DayFigures& d = p.days.emplace_back();
            d.date = {2026, 12, day};
            // Only the elapsed day carries figures; every other day is an empty entry. With
            // elapsed = 0, no day matches.
            if (day == elapsed) d.money = 120, d.seconds = 600, d.bytesIn = 1536;
        }
        return p;
    }

    testing::TempFolder folder;
};

// Gathers every text the non-window logic can produce, with the English translator installed, and
// fails on any that comes out empty or still holds Cyrillic. Each entry carries a label, so a
// failure names the text that has no English in the shipped translation.
TEST_F(English, EveryTextOfTheLogicReadsInEnglish) {
    std::vector<std::pair<std::string, std::string>> texts;  // what, the text
    const auto add = [&texts](std::string what, std::string text) {
        texts.emplace_back(std::move(what), std::move(text));
    };
    add("report", PeriodReportText(December(), '.', "$"));
    // A period with nothing recorded and no day elapsed takes the report through its other
    // wording.
    PeriodFigures empty = December(0);
    empty.recorded = false;
    add("report of a period to come", PeriodReportText(empty, '.', "$"));
    // The verdict's integer value goes into the label, so a failing entry says which verdict it
    // was.
    for (const LinkVerdict verdict :
         {LinkVerdict::Named, LinkVerdict::DialUp, LinkVerdict::MobileBroadband,
          LinkVerdict::Metered, LinkVerdict::NotMetered, LinkVerdict::Tunnel, LinkVerdict::Unpaid,
          LinkVerdict::OtherNamed, LinkVerdict::Loopback})
        add("link " + std::to_string(static_cast<int>(verdict)), VerdictText(verdict));
    // The sizes run from 5 bytes to 5 GiB, so the size texts of several magnitudes are checked,
    // not just one.
    for (const std::uint64_t bytes : {5ull, 2048ull, 3ull << 20, 5ull << 30})
        add("size " + std::to_string(bytes), FormatSize(bytes, '.'));
    add("no bytes", NoBytesText());
    for (int month = 1; month <= 12; ++month) add("month", MonthName(month));
    add("ping", PingStartLine("example.org") + PingSummaryLine({1, 3, 2}));
    for (const char* line :
         {kPingTimeoutLine, kPingFailedLine, kPingSentLine, kPingTimesLine, kPingErrorsLine})
        add("ping line", Word("Ping", line));
    for (const int state : {kStateConnectDevice, kStateConnected, kStateDisconnected})
        add("dial-up state", StateTextOf(state));
    // One refusal with every detail, one with an empty program, process 0 and no user, and a
    // NetworkManager refusal, all joined into one entry.
    add("refused", HangUpRefusedText({"ppp0", "pppd", 42, "anna", "sudo poff provider"}) +
                       HangUpRefusedText({"ppp0", "", 0, "", "sudo ip link set ppp0 down"}) +
                       NetworkManagerRefusedText("Modem", "1234"));
    OptionsValues options;
    options.budgetMoney = "many";
    // CheckOptions gives a message for a budget that is not a number. If it accepted the options
    // instead, value_or("") would yield an empty text, and the emptiness check would report it.
    add("options, budget", CheckOptions(options).value_or(""));
    options.budgetMoney = "";
    // With the budget cleared, thresholds with empty entries bring out the second message.
    options.budgetThresholds = "80;;";
    add("options, thresholds", CheckOptions(options).value_or(""));
    add("rate price", PriceNotANumberMessage("x"));
    // The path's folders do not exist, so the reason given is a missing folder.
    add("write failure", WriteFailureReason("/nonexistent-kestrova/stats/1.ini"));
    add("irregular file", NotRegularFileText());

    BudgetWatch watch(folder.Path() / "budget.ini");
    watch.SetBalance(200, December());
    const BudgetLimits limits{100, 1, {80, 100}, true};
    // A budget of 100 against the 120 that December() spends. If Update gives no notice, this loop
    // adds nothing and no budget text is checked.
    for (const BudgetNotice& notice : watch.Update(December(), limits, {'.', "$"}))
        add("budget notice", notice.title + " " + notice.text);

    // Every text is checked even after a failure, so one run lists all untranslated texts.
    for (const auto& [what, text] : texts) {
        EXPECT_FALSE(text.empty()) << what;
        EXPECT_FALSE(HasCyrillic(text)) << what << ": " << text;
    }
}

// The numbers are filled into the translated pattern: 372.00 is 12 * 31 and 12.00 is 120 / 10. The
// day count picks the plural, so December(1, 1) must read "day", not "days".
TEST_F(English, TheReportCountsDaysInItsPluralAndFillsNumbersInTheTranslation) {
    EXPECT_EQ(ProjectionLine(December(), '.', "$"), "Projected for the period: 372.00$");
    const std::string report = PeriodReportText(December(), '.', "$");
    EXPECT_NE(report.find("Per day on average: 12.00$ (10 of 31 days)\n"), std::string::npos)
        << report;
    const std::string oneDay = PeriodReportText(December(1, 1), '.', "$");
    EXPECT_NE(oneDay.find("(1 of 1 day)\n"), std::string::npos) << oneDay;
}

TEST_F(English, TheExportsAreInEnglishAndRussianAsTodayWithoutTheTranslator) {
    // Written by the program's own MonthStatsText with ',' as the decimal separator. 360000 s
    // becomes 100:00:00, 12.3456789 becomes 12,35, 1073741824 bytes becomes 1024,00 MB, and 1536
    // becomes 1,50 KB.
    testing::WriteAll(folder.Path() / "11-2007.ini",
                      MonthStatsText({360000, 12.3456789, 1073741824, 1536}, ',', 256));
    // A hand-written month whose cost is markup rather than a number and whose received total is
    // negative. It checks that such a cost is carried through escaped.
    testing::WriteAll(folder.Path() / "2-2008.ini",
                      "[Count]\r\nSecond=59\r\nCost=<script>alert(\"x\")</script>\r\n"
                      "TotalTraficIn=-1073741824\r\nTotalTraficOut=1023\r\n");
    const ExportPeriod period{2007, 10, 2008, 1};
    // The money as the windows write it on this desktop: the locale's "$" in front.
    const ReportMoney dollars{MoneyFormatWithSymbol("$"), {",", " "}};
    const std::string html =
        BuildReport(ExportFormat::Html, period, folder.Path(), ',', {}, dollars);
    const std::string csv = BuildReport(ExportFormat::Csv, period, folder.Path(), ',', {}, dollars);
    // The exports are windows-1251 bytes, so the 1251 check is used here, not the UTF-8 one.
    EXPECT_FALSE(HasCyrillic1251(html)) << html;
    EXPECT_FALSE(HasCyrillic1251(csv)) << csv;
    EXPECT_NE(html.find(R"(content="en")"), std::string::npos);
    EXPECT_NE(html.find("November&nbsp;2007"), std::string::npos) << html;
    // 360000 seconds is 100 hours, written in hours without wrapping into days.
    EXPECT_NE(html.find("Time online - 100:00:00"), std::string::npos) << html;
    EXPECT_NE(html.find("Cost - $12,35<"), std::string::npos) << html;
    // A cost a hand made no number stays as it is, escaped, with the unit after it.
    EXPECT_NE(html.find("Cost - &lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; $<"),
              std::string::npos)
        << html;
    // The header is the first CRLF-ended line, with fields separated by ';'.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Year;Month;Time;Cost;Received;Sent");
    EXPECT_NE(csv.find("2007;November;100:00:00;$12,35;1024,00 MB;1,50 KB"), std::string::npos)
        << csv;
    // The unit the user chose, and none where the locale has no currency.
    const struct {
        MoneyFormat format;
        std::string cell;
    } units[] = {
        {*CostFormatEntry(2), ";12,35\x88.;"},  // Windows-1251's euro sign
        {*CostFormatEntry(1), ";12,35$.;"},
        {MoneyFormatWithSymbol(""), ";12,35;"},
    };
    // The same files are rebuilt as CSV with each format in turn; only the cost cell should
    // differ.
    for (const auto& unit : units) {
        const std::string line = BuildReport(ExportFormat::Csv, period, folder.Path(), ',', {},
                                             ReportMoney{unit.format, {",", " "}});
        EXPECT_NE(line.find(unit.cell), std::string::npos) << unit.format.pattern << "\n" << line;
    }

    // With the hook cleared, Word returns the Russian sources. Both exports, built with default
    // money arguments, must then equal the stored gaps fixtures byte for byte.
    SetWordTranslator(nullptr);
    for (const auto& [format, fixture] :
         {std::pair{ExportFormat::Html, "gaps.html"}, std::pair{ExportFormat::Csv, "gaps.csv"}})
        EXPECT_EQ(BuildReport(format, period, folder.Path(), ','),
                  testing::ReadAll(std::filesystem::path(KESTROVA_EXPORT_FIXTURES) / fixture))
            << fixture;
}

// The English page as a browser shows it, beside the Russian one of the export's own test.
TEST_F(English, ChromiumShowsTheEnglishPage) {
    const std::string chromium = testing::Chromium();
    if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh adds it)";
    // Four months of figures that grow with the month number. Month 9, for example, gives
    // Second=360017, Cost=99,5, TotalTraficIn=2250000000 and TotalTraficOut=27000000.
    for (int month = 9; month <= 12; ++month)
        testing::WriteAll(folder.Path() / (std::to_string(month) + "-2007.ini"),
                          "[Count]\r\nSecond=" + std::to_string(month * 40000 + 17) +
                              "\r\nCost=" + std::to_string(month * 11) +
                              ",5\r\nTotalTraficIn=" + std::to_string(month * 250000000LL) +
                              "\r\nTotalTraficOut=" + std::to_string(month * 3000000) + "\r\n");
    const std::filesystem::path out = KESTROVA_SCREENSHOTS;
    std::filesystem::create_directories(out);
    const std::filesystem::path page = out / "english-export-report.html";
    const std::filesystem::path picture = out / "english-export-report.png";
    // The old picture is removed first, so the existence check below proves this run drew it.
    std::filesystem::remove(picture);
    // The assertion expects a false result when the page is written. The page uses '.' as the
    // decimal separator and "$" as the unit, as an English desktop would.
    ASSERT_FALSE(WriteReportFile(
        page, BuildReport(ExportFormat::Html, {2007, 8, 2007, 11}, folder.Path(), '.', {},
                          ReportMoney{MoneyFormatWithSymbol("$"), {".", ","}})));
    // The browser gets its own profile folder inside the temporary folder and must exit with code
    // 0.
    EXPECT_EQ(testing::ChromiumScreenshot(chromium, page, picture, folder.Path() / "profile"), 0);
    ASSERT_TRUE(std::filesystem::exists(picture));
    EXPECT_GT(std::filesystem::file_size(picture), 10000u);  // a page drawn
}

}  // namespace
}  // namespace kestrova
