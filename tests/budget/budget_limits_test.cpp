/*
 * Checks parsing of typed thresholds and money, and reading of the Budget section, where each bad
 * value is reported, quoted, and its field keeps its default.
 */
#include "budget/budget_limits.h"

#include <gtest/gtest.h>

#include "base/temp_folder.h"

namespace kestrova {
namespace {

TEST(BudgetLimits, ThresholdsAndMoneyAsTypedOrStored) {
    EXPECT_EQ(ParseThresholds("80;100"), (std::vector<int>{80, 100}));
    // Spaces are trimmed, and the list comes back sorted without duplicates.
    EXPECT_EQ(ParseThresholds(" 100 ; 50;80;80 "), (std::vector<int>{50, 80, 100}));
    // Each is rejected whole: an empty list or item, a comma, zero, text, or 1001.
    for (const char* bad : {"", "80;", "80,100", "0;100", "abc", "80;;100", "1001"})
        EXPECT_FALSE(ParseThresholds(bad)) << bad;
    EXPECT_EQ(ThresholdsText({50, 80, 100}), "50;80;100");
    // A comma or a dot is the decimal mark; empty means 0.
    EXPECT_EQ(ParseBudgetMoney("1,5"), 1.5);
    EXPECT_EQ(ParseBudgetMoney("300.25"), 300.25);
    EXPECT_EQ(ParseBudgetMoney(""), 0.0);
    EXPECT_FALSE(ParseBudgetMoney("-1"));
    EXPECT_FALSE(ParseBudgetMoney("1 000"));
}

TEST(BudgetLimits, ReadFromTheBudgetSectionWithBadValuesToldAndLeftUnset) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "Config.ini";
    Settings settings(file, ProgramFolders::Beside(folder.Path()));
    std::vector<std::string> problems;
    // With no file yet nothing is set and the thresholds default to 80 and 100.
    BudgetLimits limits = ReadBudgetLimits(settings, &problems);
    EXPECT_FALSE(limits.Any());
    EXPECT_EQ(limits.thresholds, (std::vector<int>{80, 100}));
    EXPECT_FALSE(limits.hangUp);
    EXPECT_TRUE(problems.empty());

    testing::WriteBytes(file,
                        "[Budget]\r\nMoney=350,50\r\nMegabytes=2048\r\nThresholds=50;90\r\n"
                        "HangUp=1\r\n");
    settings.Refresh();
    limits = ReadBudgetLimits(settings, &problems);
    EXPECT_EQ(limits.money, 350.5);
    EXPECT_EQ(limits.megabytes, 2048);
    EXPECT_EQ(limits.thresholds, (std::vector<int>{50, 90}));
    EXPECT_TRUE(limits.hangUp);

    testing::WriteBytes(file, "[Budget]\r\nMoney=много\r\nThresholds=80,100\r\n");
    settings.Refresh();
    limits = ReadBudgetLimits(settings, &problems);
    EXPECT_EQ(limits.money, 0);
    EXPECT_EQ(limits.thresholds, (std::vector<int>{80, 100}));
    // Money falls back to 0 and the thresholds to 80 and 100, with both problems told in that
    // order.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"много\""), std::string::npos);
    EXPECT_NE(problems[1].find("\"80,100\""), std::string::npos);
}

}  // namespace
}  // namespace kestrova
