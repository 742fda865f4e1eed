#include "ledger/period_rule.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ledger/ledger_problems.h"
#include "support/fakes.h"

namespace kestrova::testing {
namespace {

// What Config.ini's General section holds, and the rule read from it.
struct StoredCase {
    const char* lines;
    PeriodRule rule;
    bool problem;
};

const StoredCase kStored[] = {
    {"", PeriodRule::Monthly(1), false},
    {"PeriodStart=15\n", PeriodRule::Monthly(15), false},
    {"PeriodStart=15\nPeriodDays=0\nPeriodFrom=2026-01-31\n", PeriodRule::Monthly(15), false},
    {"PeriodDays=30\nPeriodFrom=2026-01-31\n", PeriodRule::EveryDays(30, {2026, 1, 31}), false},
    {"PeriodDays=366\nPeriodFrom=2024-02-29\n", PeriodRule::EveryDays(366, {2024, 2, 29}), false},
    // Bad values: the monthly rule, and a message.
    {"PeriodStart=10\nPeriodDays=367\nPeriodFrom=2026-01-31\n", PeriodRule::Monthly(10), true},
    {"PeriodDays=-5\nPeriodFrom=2026-01-31\n", PeriodRule::Monthly(1), true},
    {"PeriodDays=тридцать\nPeriodFrom=2026-01-31\n", PeriodRule::Monthly(1), true},
    {"PeriodDays=30\n", PeriodRule::Monthly(1), true},
    {"PeriodDays=30\nPeriodFrom=2026-02-30\n", PeriodRule::Monthly(1), true},
    {"PeriodDays=30\nPeriodFrom=31.01.2026\n", PeriodRule::Monthly(1), true},
};

TEST(StoredPeriodRule, TableOfStoredValues) {
    for (const StoredCase& c : kStored) {
        SCOPED_TRACE(c.lines);
        TempDir dir;
        std::ofstream(dir.path() / "Config.ini") << "[General]\n" << c.lines;
        const Settings settings(dir.path() / "Config.ini", ProgramFolders::Beside(dir.path()));
        std::string problem;
        EXPECT_EQ(StoredPeriodRule(settings, &problem), c.rule);
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
}

// The message names the key, the file and the value, and what is counted instead; the running
// program is told it once, however often the rule is read.
TEST(StoredPeriodRule, ABadValueIsToldOnce) {
    TempDir dir;
    std::ofstream(dir.path() / "Config.ini")
        << "[General]\nPeriodStart=5\nPeriodDays=30\nPeriodFrom=2026-13-01\n";
    const Settings settings(dir.path() / "Config.ini", ProgramFolders::Beside(dir.path()));
    TakeLedgerProblems();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StoredPeriodRuleTold(settings), PeriodRule::Monthly(5));
    const std::vector<LedgerProblem> told = TakeLedgerProblems();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].message, "Значение PeriodFrom в файле " +
                                   (dir.path() / "Config.ini").string() +
                                   " — не дата вида ГГГГ-ММ-ДД: \"2026-13-01\". Расчётный период "
                                   "— с 5-го числа каждого месяца.");
    EXPECT_FALSE(told[0].unreadable);
}

}  // namespace
}  // namespace kestrova::testing
