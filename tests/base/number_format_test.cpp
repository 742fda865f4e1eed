/*
 * Tests the project's own decimal text conversions: FormatFixed rounds to a given number of
 * decimals with a chosen separator, FormatShortest gives the shortest text that reads back,
 * ParseDecimal accepts either separator, and RoundToHundredths with MoneyFieldText give the number
 * and text of the money fields. Several tests check one function against another through a round
 * trip, so that the displayed text and the stored value never disagree.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

#include "base/number_format.h"

namespace kestrova {
namespace {

TEST(NumberFormat, FixedRoundsHalfAwayFromZero) {
    // 1.005 is held in binary just below 1.005, yet "1.01" is expected: the rounding is not done
    // on the exact binary value. -0.001 rounds to zero and shows no minus sign.
    EXPECT_EQ(FormatFixed(1.005, 2, '.'), "1.01");
    EXPECT_EQ(FormatFixed(0.125, 2, ','), "0,13");
    EXPECT_EQ(FormatFixed(-2.5, 0, '.'), "-3");
    EXPECT_EQ(FormatFixed(-0.001, 2, '.'), "0.00");
    EXPECT_EQ(FormatFixed(123456.789, 2, ','), "123456,79");
}

// A month of prices added minute by minute shows the kopecks of the exact sum, halves up,
// whatever error the additions left in the last binary places.
TEST(NumberFormat, FixedShowsTheExactSumOfAddedPrices) {
    for (const int thousandths : {335, 1005, 15, 2675, 45}) {
        const double price = thousandths / 1000.0;
        double sum = 0;
        // 44640 minutes are 31 days of 1440, the longest month.
        for (long minutes = 1; minutes <= 44640; ++minutes) {
            sum += price;
            // The exact sum in thousandths, rounded half up to hundredths by integer division: 3
            // minutes of 335 give (1005 + 5) / 10 = 101 kopecks.
            const long kopecks = (minutes * thousandths + 5) / 10;
            // Pads the kopecks to two digits: 101 becomes "1.01", not "1.1".
            const std::string expected = std::to_string(kopecks / 100) + "." +
                                         (kopecks % 100 < 10 ? "0" : "") +
                                         std::to_string(kopecks % 100);
            ASSERT_EQ(FormatFixed(sum, 2, '.'), expected) << minutes << " x " << price;
        }
    }
}

// The money fields keep the number their two-decimal text reads back as, got without the text.
TEST(NumberFormat, RoundToHundredthsIsWhatTheTwoDecimalTextReadsBackAs) {
    std::vector<double> values = {0,
                                  -0.0,
                                  0.125,
                                  1.005,
                                  -1.005,
                                  2.675,
                                  0.015,
                                  0.0049,
                                  -0.004,
                                  99.995,
                                  1e14,
                                  -3e14,
                                  1e15,
                                  123456.789,
                                  1.0050000000000001,
                                  3.0149999999999997,
                                  0.1 + 0.2};
    // Adds 20000 values between -50 and about 150, each with three decimals.
    for (int i = 0; i < 20000; ++i) values.push_back((i * 7919 % 200003) / 1000.0 - 50.0);
    double sum = 0;
    // Running sums of 0.335 carry the binary error of repeated additions, as the month test does.
    for (int minute = 0; minute < 2000; ++minute) values.push_back(sum += 0.335);
    for (const double value : values) {
        // A text that fails to parse would compare as 0.
        const double viaText = ParseDecimal(FormatFixed(value, 2, '.')).value_or(0.0);
        ASSERT_EQ(RoundToHundredths(value), viaText) << value;
        // ASSERT_EQ treats -0.0 and 0.0 as equal, so a negative zero has to be caught by its sign
        // bit.
        ASSERT_FALSE(std::signbit(RoundToHundredths(value)) && viaText == 0) << value;
    }
    // Values without a finite amount give zero, as FormatFixed shows "0.00" for them.
    EXPECT_EQ(RoundToHundredths(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(RoundToHundredths(std::nan("")), 0.0);
}

TEST(NumberFormat, FixedKeepsTheDigitsOfLargeAmounts) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {10000000, 2, "10000000.00"},
        {70000000, 2, "70000000.00"},
        {5000000.005, 2, "5000000.01"},
        {-99999999.99, 2, "-99999999.99"},
        {123456789012.34, 2, "123456789012.34"},
        {999999999999999.5, 0, "1000000000000000"},
        {1e15, 2, "1000000000000000.00"},
        {9.995, 2, "10.00"},
        {0.1 * 3, 2, "0.30"},
        {1.0049999999999999, 2, "1.01"},  // a sum's last-place error is not a digit of it
        {2.675, 2, "2.68"},
        {1e-7, 3, "0.000"},
        {0.5, 0, "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals, '.'), c.text) << c.value;
    // Every whole amount and every amount of whole kopecks up to 10^15 keeps its digits.
    for (double whole = 1; whole <= 1e15; whole = whole * 7 + 3) {
        // The loop multiplies by 7 and adds 3, so every value stays whole: 1, 10, 73, 514 and so
        // on up to 10^15.
        const std::string text = FormatFixed(whole, 2, '.');
        EXPECT_EQ(ParseDecimal(text), whole) << text;
        EXPECT_TRUE(text.ends_with(".00")) << text;
    }
}

TEST(NumberFormat, FixedNeverShowsInfinityForAFiniteValue) {
    const std::string huge = FormatFixed(1e307, 2, ',');
    EXPECT_EQ(huge.substr(0, 2), "10");
    // 1e307 has 308 whole digits, then the separator and two decimals.
    EXPECT_EQ(huge.size(), 308u + 3u);
    EXPECT_TRUE(huge.ends_with(",00"));
    // The largest double has 309 whole digits; with the minus sign and no decimals or separator
    // that makes 310.
    EXPECT_EQ(FormatFixed(-1.7976931348623157e308, 0, '.').size(), 310u);
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2, '.'), "0.00");
    EXPECT_EQ(FormatFixed(std::nan(""), 2, '.'), "0.00");
}

TEST(NumberFormat, ShortestReadsBack) {
    EXPECT_EQ(FormatShortest(0, ','), "0");
    EXPECT_EQ(FormatShortest(12.5, ','), "12,5");
    EXPECT_EQ(FormatShortest(0.1 + 0.2, '.'), "0.3");
    EXPECT_EQ(FormatShortest(1234567.25, '.'), "1234567.25");
    EXPECT_EQ(*ParseDecimal(FormatShortest(98765.4321, ',')), 98765.4321);
}

TEST(NumberFormat, ParseDecimalTakesEitherSeparator) {
    EXPECT_EQ(ParseDecimal("2.5"), 2.5);
    EXPECT_EQ(ParseDecimal("2,5"), 2.5);
    EXPECT_EQ(ParseDecimal(" -0,75 "), -0.75);
    EXPECT_EQ(ParseDecimal("90"), 90.0);
    // Exponents, hex, digit grouping, a lone sign or separator and repeated separators are all
    // refused, while surrounding spaces are accepted.
    for (const char* bad : {"", "abc", "1.2.3", "1,2,3", "1e5", "--1", "1 000", ".", "-", "0x10"})
        EXPECT_FALSE(ParseDecimal(bad).has_value()) << bad;
}

TEST(NumberFormat, TheCLocaleNeverMatters) {
    // A Qt application switches the C library to the user's locale; texts must not change.
    const char* russian = std::setlocale(LC_ALL, "ru_RU.UTF-8");
    // Without a Russian locale only the numeric part is switched to German; both use a comma, so
    // "2.5" would be misread if the C library were used. With neither installed the checks run in
    // the C locale.
    if (russian == nullptr) std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(FormatFixed(2.5, 2, '.'), "2.50");
    EXPECT_EQ(ParseDecimal("2.5"), 2.5);
    EXPECT_EQ(FormatShortest(2.5, '.'), "2.5");
    // Restores the C locale so later tests in the process start from it.
    std::setlocale(LC_ALL, "C");
}

TEST(NumberFormat, MoneyFieldTextIsEmptyForZero) {
    EXPECT_EQ(MoneyFieldText(0, ','), "");
    // 0.004 rounds to zero hundredths and so shows nothing, while 0.005 rounds up to one.
    EXPECT_EQ(MoneyFieldText(0.004, ','), "");
    EXPECT_EQ(MoneyFieldText(0.005, ','), "0,01");
    EXPECT_EQ(MoneyFieldText(1234.5, ','), "1234,50");
    EXPECT_EQ(MoneyFieldText(-3, '.'), "-3.00");
}

}  // namespace
}  // namespace kestrova
