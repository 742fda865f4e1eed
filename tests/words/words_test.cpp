// The logic's texts through a translator: each is looked up whole, as its pattern, and the
// numbers and names go into the translated text afterwards.
#include "base/words.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/temp_folder.h"
#include "base/write_failure.h"
#include "budget/budget_watch.h"
#include "export/stats_report.h"
#include "ledger/period_report.h"
#include "meter/metered_link.h"
#include "meter/value_format.h"
#include "nettools/dial_up_list.h"
#include "nettools/ping_series.h"
#include "rates/rate_editing.h"
#include "settings/options_settings.h"

namespace kestrova {
namespace {

// One call to the translator as it was recorded: the context, the source pattern, and the count.
struct Lookup {
    std::string context, source;
    int count;
};

// Kept global because Marking is a free function and has nowhere else to keep what it saw. SetUp
// empties it before each test.
std::vector<Lookup> lookups;

// Marks each text it turns with ‹›, and fills "%n" with the count as Qt does.
std::string Marking(const char* context, const char* source, const char*, int count) {
    lookups.push_back({context, source, count});
    // The ‹› marks show which parts of an output went through the translator and which were filled
    // in or appended outside it.
    std::string text = std::string("‹") + source + "›";
    // A negative count means no plural form. Otherwise each "%n" is replaced, so "%n дн." with 31
    // becomes "31 дн.".
    if (count >= 0)
        for (std::size_t at; (at = text.find("%n")) != std::string::npos;)
            text.replace(at, 2, std::to_string(count));
    return text;
}

class Words : public ::testing::Test {
protected:
    void SetUp() override {
        lookups.clear();
        SetWordTranslator(Marking);
    }
    void TearDown() override { SetWordTranslator(nullptr); }
};

// Hand-set figures: 12 a day over 10 elapsed days, and a projection of 372 = 12 * 31. There are no
// day entries.
PeriodFigures December() {
    PeriodFigures p;
    p.first = {2026, 12, 1};
    p.last = {2026, 12, 31};
    p.daysInPeriod = 31;
    p.elapsedDays = 10;
    p.money = 120;
    p.moneyPerDay = 12;
    p.projectedMoney = 372;
    p.bytesIn = 1536;
    p.recorded = true;
    return p;
}

// Each marker in the pattern is replaced once, in a single pass. Text that comes from a value is
// never scanned again, a '%' not followed by a value's number stays, and a marker with no value
// stays as written.
TEST(Filled, PutsEachValueInItsPlaceInOnePass) {
    struct Case {
        std::string pattern;
        std::vector<std::string> values;
        std::string text;
    } cases[] = {
        {"%2 из %1", {"a", "b"}, "b из a"},
        {"%1%2", {"%2", "x"}, "%2x"},            // a value's own "%2" stays
        {"%1% бюджета", {"80"}, "80% бюджета"},  // a percent sign after a number
        {"%1 и %3", {"a", "b"}, "a и %3"},       // no value: left as written
        {"100%", {"a"}, "100%"},
    };
    for (const Case& c : cases) {
        std::string text;
        // Filled takes a braced list, so each case's number of values is spelled out; the cases
        // have only one or two.
        switch (c.values.size()) {
            case 1:
                text = Filled(c.pattern, {c.values[0]});
                break;
            case 2:
                text = Filled(c.pattern, {c.values[0], c.values[1]});
                break;
        }
        EXPECT_EQ(text, c.text) << c.pattern;
    }
}

// Without a translator, Word returns the source itself. "%n" is still filled with the count, while
// "%1" is left for Filled.
TEST(Word, WithoutATranslatorIsItsSourceWithTheCount) {
    EXPECT_EQ(Word("Report", "Прогноз за период: %1"), "Прогноз за период: %1");
    EXPECT_EQ(Word("Report", "%n дн. из %n", nullptr, 31), "31 дн. из 31");
}

// Each case checks the finished text and, unless `looked` is empty, the exact sources looked up in
// order. The lookups must be of whole patterns with their markers, not of filled text.
TEST_F(Words, EachTextIsTurnedWholeAndFilledAfterwards) {
    testing::TempFolder folder;
    BudgetWatch watch(folder.Path() / "budget.ini");
    // 120 spent against a budget of 100 gives exactly one notice with these limits.
    const auto notices = watch.Update(December(), {100, 0, {80, 100}, false}, {'.', "$"});
    ASSERT_EQ(notices.size(), 1u);

    struct Case {
        const char* what;
        std::function<std::string()> make;
        std::string text;
        std::vector<std::string> looked;  // the sources looked up, in order
    } cases[] = {
        {"projection",
         [] { return ProjectionLine(December(), '.', "$"); },
         "‹Прогноз за период: 372.00$›",
         {"Прогноз за период: %1"}},
        {"size", [] { return FormatSize(1536, '.'); }, "1.50 ‹КБ›", {"КБ"}},
        {"size in the log", [] { return FormatSizeInFile(1536, '.'); }, "1.50 КБ", {}},
        {"link",
         [] { return VerdictText(LinkVerdict::Tunnel); },
         "‹VPN или туннель, не учитывается›",
         {"VPN или туннель, не учитывается"}},
        {"ping",
         [] {
             // The values 1, 3 and 2 fill minimum, maximum and average, inside the marks, because
             // filling comes after the lookup.
             return PingSummaryLine({1, 3, 2});
         },
         "‹Минимальное = 1мсек, Максимальное = 3мсек, Среднее = 2мсек.›",
         {"Минимальное = %1мсек, Максимальное = %2мсек, Среднее = %3мсек."}},
        {"dial-up state",
         [] { return StateTextOf(kStateConnected); },
         "‹Подключено›",
         {"Подключено"}},
        {"hang-up refused",
         [] {
             // Five values fill %1 to %5 after the single lookup of the whole pattern.
             return HangUpRefusedText({"ppp0", "pppd", 42, "anna", "sudo poff provider"});
         },
         "‹Соединение «ppp0» запустил pppd (процесс 42, пользователь anna), и остановить его у "
         "вас нет права.\nРазорвать соединение может администратор командой:\nsudo poff "
         "provider›",
         {"Соединение «%1» запустил %2 (процесс %3, пользователь %4), и остановить его у вас нет "
          "права.\nРазорвать соединение может администратор командой:\n%5"}},
        {"options",
         [] {
             // "много" is not a number, so CheckOptions returns the budget message. The thresholds
             // are set to "80;100" and the message expected is the budget's.
             OptionsValues v;
             v.budgetMoney = "много";
             v.budgetThresholds = "80;100";
             return CheckOptions(v).value_or("");
         },
         "‹Бюджет \"много\" — не сумма. Введите число, например 500,00, или оставьте поле "
         "пустым.›",
         {"Бюджет \"%1\" — не сумма. Введите число, например 500,00, или оставьте поле пустым."}},
        {"rate price",
         [] { return PriceNotANumberMessage("1,2,3"); },
         "‹'1,2,3' не является числом.›",
         {"'%1' не является числом."}},
        {"write failure",
         [] { return WriteFailureReason("/nonexistent-kestrova/stats/1.ini"); },
         "‹папки /nonexistent-kestrova/stats нет›",
         {"папки %1 нет"}},
        {"month", [] { return MonthName(3); }, "‹Март›", {"Март"}},
        {"budget alert",
         [&] { return notices[0].title + " / " + notices[0].text; },
         "‹Бюджет исчерпан› / ‹С 01.12.2026 израсходовано 120.00$ при бюджете 100.00$›",
         {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so only that case's lookups are compared. The budget notices were
        // made before the loop, which is why that case gives no sources.
        lookups.clear();
        EXPECT_EQ(c.make(), c.text) << c.what;
        if (c.looked.empty()) continue;
        std::vector<std::string> looked;
        for (const Lookup& l : lookups) looked.push_back(l.source);
        EXPECT_EQ(looked, c.looked) << c.what;
    }
}

// The report's day count goes into the lookup as the plural count, so a translation can choose a
// form for 31. The text must still come back with the number filled in.
TEST_F(Words, TheReportsDaysAreCountedInTheTextForItsPluralForm) {
    const std::string text = PeriodReportText(December(), ',', "р.");
    EXPECT_NE(text.find("‹В среднем за день: 12,00р. (10 из 31 дн.)\n›"), std::string::npos)
        << text;
    bool counted = false;
    // Every lookup with "%n" must have been given 31, the days in the period, and there must be at
    // least one.
    for (const Lookup& l : lookups)
        if (l.source.find("%n") != std::string::npos) {
            EXPECT_EQ(l.count, 31) << l.source;
            counted = true;
        }
    EXPECT_TRUE(counted);
}

}  // namespace
}  // namespace kestrova
