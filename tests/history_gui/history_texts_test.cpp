// How the history window writes dates, sums and the projection.
#include "history/gui/history_texts.h"

#include <gtest/gtest.h>

#include "history_gui/sample_periods.h"

namespace kestrova {
namespace {

TEST(HistoryTexts, MoneyIsWrittenAsTheMoneyFieldsShowIt) {
    // The three fields are read from the cases: decimal sign, thousands separator and the unit
    // written straight after the number.
    const HistoryFormat russian{',', "\u00a0", "р."};
    const HistoryFormat english{'.', ",", "$."};
    const struct {
        double money;
        const HistoryFormat& format;
        const char* text;
    } cases[] = {
        {0, russian, "0,00р."},     {1234.5, russian, "1\u00a0234,50р."},
        {0.005, russian, "0,01р."},  // half a kopeck rounds up, as the fields do
        {-3.2, russian, "-3,20р."}, {1234567.891, english, "1,234,567.89$."},
    };
    // Examples: 1234.5 becomes "1 234,50р." with a no-break space as the separator, 0.005 rounds
    // up to 0,01, and a negative sum keeps its minus.
    for (const auto& c : cases) EXPECT_EQ(MoneyText(c.money, c.format), c.text) << c.money;
}

TEST(HistoryTexts, DaysAndPeriodsInRussian) {
    // A day is written with the month name in the genitive ("декабря"), while a month on its own
    // uses the nominative ("Март").
    EXPECT_EQ(DayText({2026, 12, 13}), "13 декабря 2026");
    EXPECT_EQ(WeekdayAndDayText({2026, 12, 13}), "Вс, 13 декабря");
    // 29 February 2024 is the leap day, and it falls on a Thursday.
    EXPECT_EQ(WeekdayAndDayText({2024, 2, 29}), "Чт, 29 февраля");
    EXPECT_EQ(MonthText({2025, 3, 1}), "Март 2025");
    // A period of month files runs from its first month to its last. When both dates fall in one
    // month, it is named once.
    PeriodFigures twoMonths;  // month files standing in one period of days
    twoMonths.first = {2026, 2, 1};
    twoMonths.last = {2026, 3, 31};
    EXPECT_EQ(MonthsText(twoMonths), "Февраль 2026 — Март 2026");
    twoMonths.first = {2026, 3, 1};
    EXPECT_EQ(MonthsText(twoMonths), "Март 2026");

    PeriodFigures month;
    month.first = {2026, 12, 1};
    month.last = {2026, 12, 31};
    // Within one year, the year is written once at the end. Across a new year, each side carries
    // its own year.
    EXPECT_EQ(PeriodText(month), "1 декабря — 31 декабря 2026");
    PeriodFigures acrossTheYear;
    acrossTheYear.first = {2026, 12, 15};
    acrossTheYear.last = {2027, 1, 14};
    EXPECT_EQ(PeriodText(acrossTheYear), "15 декабря 2026 — 14 января 2027");
}

TEST(HistoryTexts, ProjectionStatesHowItWasReckoned) {
    const HistoryFormat format{',', " ", "р."};
    // 10 days at 1.00 a day in a 30-day period.
    const PeriodFigures current =
        testing::SamplePeriod({2026, 11, 1}, 30, 10, [](DayFigures& day, int) { day.money = 1.0; });
    // Ten days at 1,00 make 10,00 spent, and 10,00 ÷ 10 days × 30 days gives 30,00.
    EXPECT_EQ(ProjectionText(current, format),
              "Прогноз = потрачено ÷ прошло дней × дней в периоде = 10,00р. ÷ 10 × 30 = 30,00р.");

    // A today of 0 leaves the period without a current day, and this period is written as ended.
    const PeriodFigures ended =
        testing::SamplePeriod({2026, 10, 1}, 31, 0, [](DayFigures& day, int) { day.money = 1.0; });
    EXPECT_EQ(ProjectionText(ended, format), "Период завершён: прогноз равен его итогу.");
}

TEST(HistoryTexts, ADayShowsAllItsFigures) {
    DayFigures day;
    day.date = {2026, 12, 13};
    // 3723 s is 01:02:03. 1572864 bytes is 1.5 × 1048576, shown as 1,50 МБ. 204800 bytes is 200 ×
    // 1024, shown as 200,00 КБ.
    day.seconds = 3723;
    day.bytesIn = 1572864;
    day.bytesOut = 204800;
    day.money = 12.3;
    const HistoryFormat format{',', " ", "р."};
    // A day of a period that has ended, today, a day before and one still to come.
    EXPECT_EQ(DayFiguresText(day, std::nullopt, format),
              "Вс, 13 декабря: время 01:02:03, принято 1,50 МБ, отправлено 200,00 КБ, 12,30р.");
    // Only the start of the text is checked: rfind with position 0 returns 0 exactly when the text
    // begins with the given words.
    EXPECT_EQ(DayFiguresText(day, CalendarDay{2026, 12, 13}, format)
                  .rfind("Вс, 13 декабря (сегодня): время 01:02:03", 0),
              0u);
    EXPECT_EQ(
        DayFiguresText(day, CalendarDay{2026, 12, 14}, format).rfind("Вс, 13 декабря: время", 0),
        0u);
    // When today is before the day, the day has not come, and no figures are written.
    EXPECT_EQ(DayFiguresText(day, CalendarDay{2026, 12, 12}, format),
              "Вс, 13 декабря: день ещё не наступил");
}

}  // namespace
}  // namespace kestrova
