#include "history/gui/history_texts.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <QCoreApplication>
#include <cstdio>

#include "meter/value_format.h"

namespace kestrova {

namespace {

const char* const kMonthsOf[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                 "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
const char* const kMonthNames[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                   "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
const char* const kWeekdays[] = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};

int MonthIndex(const CalendarDay& day) {
    return day.month >= 1 && day.month <= 12 ? day.month - 1 : 0;
}

std::string DayAndMonth(const CalendarDay& day) {
    return std::to_string(day.day) + " " + kMonthsOf[MonthIndex(day)];
}

std::uint32_t Seconds(std::int64_t seconds) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, UINT32_MAX));
}

}  // namespace

std::string MoneyText(double money, const HistoryFormat& format) {
    return FormatWithPattern(",0.00", money, {std::string(1, format.decimal), format.thousands}) +
           format.unit;
}

std::string DayText(const CalendarDay& day) {
    return DayAndMonth(day) + " " + std::to_string(day.year);
}

std::string WeekdayAndDayText(const CalendarDay& day) {
    using namespace std::chrono;
    const year_month_day date{year(day.year), month(static_cast<unsigned>(day.month)),
                              std::chrono::day(static_cast<unsigned>(day.day))};
    const weekday weekday{sys_days(date)};
    return std::string(kWeekdays[weekday.c_encoding() % 7]) + ", " + DayAndMonth(day);
}

std::string PeriodText(const PeriodFigures& period) {
    const std::string first =
        period.first.year == period.last.year ? DayAndMonth(period.first) : DayText(period.first);
    return first + " — " + DayText(period.last);
}

std::string MonthText(const CalendarDay& day) {
    return std::string(kMonthNames[MonthIndex(day)]) + " " + std::to_string(day.year);
}

std::string DayFiguresText(const DayFigures& day, const std::optional<CalendarDay>& today,
                           const HistoryFormat& format) {
    if (today && day.date > *today) return WeekdayAndDayText(day.date) + ": день ещё не наступил";
    return WeekdayAndDayText(day.date) + (today == day.date ? " (сегодня)" : "") + ": время " +
           FormatDuration(Seconds(day.seconds)) + ", принято " +
           FormatSize(day.bytesIn, format.decimal) + ", отправлено " +
           FormatSize(day.bytesOut, format.decimal) + ", " + MoneyText(day.money, format);
}

std::string HourFiguresText(int hour, const HourFigures& figures, std::optional<int> hourNow,
                            const HistoryFormat& format) {
    char span[48];
    std::snprintf(span, sizeof span, "%02d:00–%02d:00", hour, hour + 1);
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("THistory", text).toStdString();
    };
    if (hourNow && hour > *hourNow) return span + tr(": час ещё не наступил");
    return span + std::string(hourNow == hour ? tr(" (сейчас)") : "") + tr(": время ") +
           FormatDuration(Seconds(figures.seconds)) + tr(", принято ") +
           FormatSize(figures.bytesIn, format.decimal) + tr(", отправлено ") +
           FormatSize(figures.bytesOut, format.decimal) + ", " + MoneyText(figures.money, format);
}

std::string ProjectionText(const PeriodFigures& period, const HistoryFormat& format) {
    if (!period.recorded && period.elapsedDays == 0) return "Период ещё не начался.";
    if (!period.recorded) return "За этот период ничего не записано: Kestrova тогда не вела учёт.";
    if (!period.today) return "Период завершён: прогноз равен его итогу.";
    return "Прогноз = потрачено ÷ прошло дней × дней в периоде = " +
           MoneyText(period.money, format) + " ÷ " + std::to_string(period.elapsedDays) + " × " +
           std::to_string(period.daysInPeriod) + " = " + MoneyText(period.projectedMoney, format);
}

}  // namespace kestrova
