#include "base/interface_language.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/money_pattern.h"

namespace kestrova {
namespace {

struct LanguageCase {
    const char* setting;
    std::vector<std::string> desktop;  // as QLocale::uiLanguages() lists them
    const char* expected;
};

// Named by its values, so that the runner's names stay the same from build to build.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << (*c.setting ? c.setting : "none") << "_on";
    for (const std::string& name : c.desktop) *os << '_' << name;
}

class InterfaceLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(InterfaceLanguageTest, ChoosesTheLanguage) {
    const LanguageCase& c = GetParam();
    EXPECT_EQ(InterfaceLanguage(c.setting, c.desktop, {"en", "uk"}), c.expected)
        << testing::PrintToString(c);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, InterfaceLanguageTest,
    ::testing::Values(
        // The desktop's language, through "auto", an absent key's default.
        LanguageCase{"auto", {"en-US", "en"}, "en"}, LanguageCase{"auto", {"ru-RU", "ru"}, "ru"},
        // A language without a translation of its own reads English...
        LanguageCase{"auto", {"de-DE", "de"}, "en"},
        // ...unless the user named a fallback the program speaks, as LANGUAGE does.
        LanguageCase{"auto", {"de-DE", "ru-RU"}, "ru"},
        LanguageCase{"auto", {"en", "ru-RU", "ru"}, "en"},
        // A translated third language is taken as it is.
        LanguageCase{"auto", {"uk-UA"}, "uk"},
        // No locale at all keeps today's Russian: scripts and bare set-ups see no change.
        LanguageCase{"auto", {"C"}, "ru"}, LanguageCase{"auto", {"POSIX"}, "ru"},
        LanguageCase{"auto", {}, "ru"}, LanguageCase{"auto", {"c.UTF-8"}, "ru"},
        // The user's choice wins over the desktop; anything unknown is "auto".
        LanguageCase{"ru", {"en-US"}, "ru"}, LanguageCase{"en", {"ru-RU"}, "en"},
        LanguageCase{"fr", {"ru-RU"}, "ru"}, LanguageCase{"", {"en-GB"}, "en"}));

TEST(LanguageMoney, TheSymbolStandsInFrontAndIsQuoted) {
    const NumberSeparators english{".", ","};
    const MoneyFormat dollar = MoneyFormatWithSymbol("$");
    EXPECT_EQ(dollar.unit, "$");
    EXPECT_EQ(FormatWithPattern(dollar.pattern, 1234.5, english), "$1,234.50");
    EXPECT_EQ(FormatWithPattern(dollar.pattern, -12.344, english), "-$12.34");
    // A symbol holding pattern characters stays text.
    EXPECT_EQ(FormatWithPattern(MoneyFormatWithSymbol("0.#").pattern, 2, english), "0.#2.00");
    const MoneyFormat none = MoneyFormatWithSymbol("");
    EXPECT_EQ(none.unit, "");
    EXPECT_EQ(FormatWithPattern(none.pattern, 12.5, english), "12.50");
}

}  // namespace
}  // namespace kestrova
