/*
 * Checks how period figures and limits become published figures (percent used, warning level,
 * money and allowance left) and how those figures become the text of a status line or a Waybar
 * JSON object. Each test builds its figures through the Period fixture below, so its numbers hold
 * throughout: 26 money over 13 of 31 days gives 2 a day and 62 projected, and 3723 seconds gives
 * 01:02:03. The money format comes from kWriting.
 */
#include "publish/bar_text.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Allowances left are compared exactly as doubles of bytes, so a whole number of megabytes must
// come out exact.
constexpr double kMegabyte = 1024.0 * 1024.0;
// A decimal comma and a suffix right after the number, as in "26,00р.", with always two decimals
// in the expected lines.
const MoneyWriting kWriting{',', "р."};

// 13 days of a 31-day period: 26 money, 2 MB in and 1 MB out, all of it today.
PeriodFigures Period(double money = 26, std::uint64_t bytesIn = 2 * 1048576,
                     std::uint64_t bytesOut = 1048576) {
    // Money per day and the projection are set by hand rather than computed by the code under
    // test, so the expected lines follow from these formulas: with 26, that is 26 / 13 = 2 and 2 *
    // 31 = 62.
    PeriodFigures p;
    p.first = {2026, 12, 1};
    p.last = {2026, 12, 31};
    p.today = CalendarDay{2026, 12, 13};
    p.daysInPeriod = 31;
    p.elapsedDays = 13;
    p.seconds = 3723;
    p.money = money;
    p.bytesIn = bytesIn;
    p.bytesOut = bytesOut;
    p.moneyPerDay = money / 13;
    p.projectedMoney = money / 13 * 31;
    // One entry for each of the 31 days, and only day 13, the one set as today, carries money.
    for (int day = 1; day <= 31; ++day) {
        DayFigures& d = p.days.emplace_back();
        d.date = {2026, 12, day};
        if (day == 13) d.money = money;
    }
    return p;
}

// The level and the share come from whichever limit is nearest: the budget, the allowance or
// the money put on the account; the thresholds' first step is the warning.
TEST(PublishedFigures, LevelFollowsTheNearestLimit) {
    // Prepaid: 100 credited, 50 already spent when the state was saved on day 13.
    BudgetState prepaid;
    prepaid.prepaid = true;
    prepaid.credited = 100;
    prepaid.spent = 50;
    prepaid.seenDayKnown = true;
    prepaid.seenDay = {2026, 12, 13};
    prepaid.seenDayMoney = 16;  // 10 of today's 26 metered since the file was written
    struct Row {
        const char* name;
        double money;
        BudgetLimits limits;
        BudgetState state;
        double percent;
        LimitLevel level;
        std::optional<double> moneyLeft, allowanceLeft;
    };
    // The allowance row takes its allowance in megabytes and counts both directions: 2 MB in plus
    // 1 MB out of 4 is 75%, left 1 MB. That is nearer than the budget's 26%, so it sets the share
    // and reaches the 50 step. In the prepaid row, 50 spent plus 10 metered since gives 60 of 100,
    // and 40 left.
    const std::vector<Row> rows = {
        {"no limits", 26, {}, {}, 0, LimitLevel::Ok, {}, {}},
        {"budget below the first step", 26, {100, 0, {80, 100}}, {}, 26, LimitLevel::Ok, 74, {}},
        {"budget at the first step", 80, {100, 0, {80, 100}}, {}, 80, LimitLevel::Warning, 20, {}},
        {"budget spent", 120, {100, 0, {80, 100}}, {}, 120, LimitLevel::Critical, -20, {}},
        {"allowance nearer than the budget",
         26,
         {100, 4, {50}},
         {},
         75,
         LimitLevel::Warning,
         74,
         1 * kMegabyte},
        {"prepaid: what was metered since the file counts",
         26,
         {0, 0, {80, 100}},
         prepaid,
         60,
         LimitLevel::Ok,
         40,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No limits leaves no money left at all, not zero; the row checks presence before value.
        const PublishedFigures f = PublishedFiguresOf(Period(row.money), row.limits, row.state);
        EXPECT_NEAR(f.percentUsed, row.percent, 1e-9);
        EXPECT_EQ(f.level, row.level);
        EXPECT_EQ(f.moneyLeft.has_value(), row.moneyLeft.has_value());
        if (f.moneyLeft && row.moneyLeft) {
            EXPECT_NEAR(*f.moneyLeft, *row.moneyLeft, 1e-9);
        }
        EXPECT_EQ(f.allowanceLeft, row.allowanceLeft);
    }
}

TEST(BarText, PatternFillsPlaceholdersAndKeepsTheRest) {
    const PublishedFigures f = PublishedFiguresOf(Period(), {100, 0, {80, 100}}, {});
    struct Row {
        const char* pattern;
        const char* line;
    };
    // An absent allowance fills as nothing, doubled braces stand for one literal brace, and a lone
    // "{" stays as it is.
    const std::vector<Row> rows = {
        {"{money}", "26,00р."},
        {"{money} / {projected} ({percent}%)", "26,00р. / 62,00р. (26%)"},
        {"{time} {in} {out}", "01:02:03 2,00 МБ 1,00 МБ"},
        {"{left}|{allowance_left}|{class}", "74,00р.||ok"},
        {"{first}-{last} {elapsed_days}/{days_in_period} {per_day}",
         "01.12.2026-31.12.2026 13/31 2,00р."},
        {"{{money}} {", "{money} {"},
        {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(FilledPattern(row.pattern, f, kWriting), row.line);
}

TEST(BarText, UnknownPlaceholdersAreNamed) {
    // Only the first unknown placeholder is returned; an unclosed or empty brace counts as
    // unknown, while an escaped one does not.
    EXPECT_EQ(UnknownPlaceholder("{money} {cost}"), "{cost}");
    EXPECT_EQ(UnknownPlaceholder("{money"), "{money");
    EXPECT_EQ(UnknownPlaceholder("{}"), "{}");
    EXPECT_EQ(UnknownPlaceholder("{{cost}} {money} {percent}%"), std::nullopt);
}

// Waybar's fields, the text escaped as JSON, the tooltip the hint's lines, the percentage held
// to 100 however far past the limit.
TEST(BarText, WaybarObjectHoldsItsFourFields) {
    // 150 of a budget of 100 is 150% and critical, yet the percentage field is 100; the projection
    // 150 / 13 * 31 rounds to 357,69.
    const PublishedFigures f = PublishedFiguresOf(Period(150), {100, 0, {80, 100}}, {});
    EXPECT_EQ(WaybarLine(f, "a \"b\"\\", kWriting),
              "{\"text\":\"a \\\"b\\\"\\\\\",\"tooltip\":\"Период: 01.12.2026 - 31.12.2026\\n"
              "Время: 01:02:03\\nПолучено: 2,00 МБ\\nОтправлено: 1,00 МБ\\nСтоимость: 150,00р.\\n"
              "Прогноз за период: 357,69р.\\nОсталось денег: -50,00р.\\nИзрасходовано: 150 %\","
              "\"class\":\"critical\",\"percentage\":100}");
}

}  // namespace
}  // namespace kestrova
