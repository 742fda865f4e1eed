#pragma once

#include <optional>
#include <string>

#include "base/money_pattern.h"
#include "base/period_figures.h"

namespace kestrova {

// How the history window writes numbers: the user's separators and the money unit.
struct HistoryFormat {
    char decimal = ',';
    std::string thousands = " ";
    std::string unit = "р.";  // after every sum, as the money fields show it
};

// Money as the main window's money fields show it: grouped thousands, two decimals, the unit
// ("1 234,50р.").
std::string MoneyText(double money, const HistoryFormat& format);

// "13 декабря 2026".
std::string DayText(const CalendarDay& day);
// "Вт, 13 декабря".
std::string WeekdayAndDayText(const CalendarDay& day);
// "1 декабря 2026 — 31 декабря 2026", the year written once when both days share it.
std::string PeriodText(const PeriodFigures& period);
// "Декабрь 2025": the calendar month of a period from before the day-by-day record.
std::string MonthText(const CalendarDay& day);
// The whole-month row's months: "Март 2026", or "Январь 2026 — Февраль 2026" where month files
// of two months stand in one period of days.
std::string MonthsText(const PeriodFigures& period);
// One day's figures, for the line under the chart; a day after `today` has none yet.
std::string DayFiguresText(const DayFigures& day, const std::optional<CalendarDay>& today,
                           const HistoryFormat& format);
// One hour of a day, for the line under the hours' chart: "13:00–14:00: время 0:10:00, ...";
// an hour after `hourNow` (today's) has none yet.
// A free hour says so.
std::string HourFiguresText(int hour, const HourFigures& figures, std::optional<int> hourNow,
                            const HistoryFormat& format, bool free = false);
// How the projection was reckoned, with the period's own numbers; for a period that has
// ended, that its total is final.
std::string ProjectionText(const PeriodFigures& period, const HistoryFormat& format);

}  // namespace kestrova
