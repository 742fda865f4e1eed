/*
 * Turns calendar days, periods and the figures of days and hours into the translated lines of the
 * history window. Month and weekday names sit in tables marked for translation. Each entry carries
 * a translator comment that tells apart the two month forms, one written after a day number and
 * one written before a year. Names are translated when each line is built. Sums go through
 * MoneyText, and times and sizes go through the meter's formatters. A day after today, or an hour
 * after the current one, gets a "not yet" line instead of figures.
 */
#include "history/gui/history_texts.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <QCoreApplication>
#include <cstdio>

#include "meter/value_format.h"

namespace kestrova {

namespace {

// A text with the comment that tells the translator which of the same words it is.
struct Marked {
    // The text as written in the code, which is also the key the translator looks up.
    const char* source;
    // Passed to translate() as the disambiguation, so the same word can be translated differently
    // in each role.
    const char* comment;
};

// Index 0 is January; MonthIndex maps a month number to this index.
const Marked kMonthsOf[] = {QT_TRANSLATE_NOOP3("History", "января", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "февраля", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "марта", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "апреля", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "мая", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "июня", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "июля", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "августа", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "сентября", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "октября", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "ноября", "a month after a day"),
                            QT_TRANSLATE_NOOP3("History", "декабря", "a month after a day")};
const Marked kMonthNames[] = {QT_TRANSLATE_NOOP3("History", "Январь", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Февраль", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Март", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Апрель", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Май", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Июнь", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Июль", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Август", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Сентябрь", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Октябрь", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Ноябрь", "a month before its year"),
                              QT_TRANSLATE_NOOP3("History", "Декабрь", "a month before its year")};
// Index 0 is Sunday, matching weekday::c_encoding().
const Marked kWeekdays[] = {QT_TRANSLATE_NOOP3("History", "Вс", "a weekday, short"),
                            QT_TRANSLATE_NOOP3("History", "Пн", "a weekday, short"),
                            QT_TRANSLATE_NOOP3("History", "Вт", "a weekday, short"),
                            QT_TRANSLATE_NOOP3("History", "Ср", "a weekday, short"),
                            QT_TRANSLATE_NOOP3("History", "Чт", "a weekday, short"),
                            QT_TRANSLATE_NOOP3("History", "Пт", "a weekday, short"),
                            QT_TRANSLATE_NOOP3("History", "Сб", "a weekday, short")};

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The marked text in the interface's language.
std::string Tr(const Marked& text) {
    // Translated at each call, so the text follows the translators installed at that moment.
    return QCoreApplication::translate("History", text.source, text.comment).toStdString();
}

int MonthIndex(const CalendarDay& day) {
    // A month outside 1..12 falls back to index 0, not past the 12 entries: month 13 gives
    // January.
    return day.month >= 1 && day.month <= 12 ? day.month - 1 : 0;
}

std::string DayAndMonth(const CalendarDay& day) {
    // A translatable pattern, so a language can put the month before the day.
    return Utf8(QCoreApplication::translate("History", "%1 %2", "the day, the month")
                    .arg(day.day)
                    .arg(QString::fromStdString(Tr(kMonthsOf[MonthIndex(day)]))));
}

std::uint32_t Seconds(std::int64_t seconds) {
    // Negative counts become 0 and counts too large for 32 bits become UINT32_MAX, so the cast
    // cannot wrap: -5 gives 0.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, UINT32_MAX));
}

}  // namespace

std::string MoneyText(double money, const HistoryFormat& format) {
    // Grouped thousands and two decimals, with the user's separators; the unit follows with no
    // space.
    return FormatWithPattern(",0.00", money, {std::string(1, format.decimal), format.thousands}) +
           format.unit;
}

std::string DayText(const CalendarDay& day) {
    return Utf8(QCoreApplication::translate("History", "%1 %2", "the day and month, the year")
                    .arg(QString::fromStdString(DayAndMonth(day)))
                    .arg(day.year));
}

std::string WeekdayAndDayText(const CalendarDay& day) {
    using namespace std::chrono;
    const year_month_day date{year(day.year), month(static_cast<unsigned>(day.month)),
                              std::chrono::day(static_cast<unsigned>(day.day))};
    // Converting to sys_days gives the weekday. c_encoding() is 0..6, so `% 7` keeps the index
    // inside the table.
    const weekday weekday{sys_days(date)};
    return Tr(kWeekdays[weekday.c_encoding() % 7]) + ", " + DayAndMonth(day);
}

std::string PeriodText(const PeriodFigures& period) {
    // The first day carries its year only when it differs from the last day's: 15 Dec 2025 to 14
    // Jan 2026 shows both years, and 1 to 31 Dec 2026 shows only the last.
    const std::string first =
        period.first.year == period.last.year ? DayAndMonth(period.first) : DayText(period.first);
    return first + " — " + DayText(period.last);
}

std::string MonthText(const CalendarDay& day) {
    return Tr(kMonthNames[MonthIndex(day)]) + " " + std::to_string(day.year);
}

std::string MonthsText(const PeriodFigures& period) {
    // One month when both ends share year and month; otherwise the first and last months are
    // joined by a dash.
    const bool one =
        period.first.year == period.last.year && period.first.month == period.last.month;
    return one ? MonthText(period.first) : MonthText(period.first) + " — " + MonthText(period.last);
}

std::string DayFiguresText(const DayFigures& day, const std::optional<CalendarDay>& today,
                           const HistoryFormat& format) {
    const QString weekday = QString::fromStdString(WeekdayAndDayText(day.date));
    // With `today` unset, no day counts as future, and the comparison below never marks a day as
    // today.
    if (today && day.date > *today)
        return Utf8(
            QCoreApplication::translate("History", "%1: день ещё не наступил").arg(weekday));
    return Utf8((today == day.date
                     ? QCoreApplication::translate(
                           "History", "%1 (сегодня): время %2, принято %3, отправлено %4, %5")
                     : QCoreApplication::translate("History",
                                                   "%1: время %2, принято %3, отправлено %4, %5"))
                    .arg(weekday, QString::fromStdString(FormatDuration(Seconds(day.seconds))),
                         QString::fromStdString(FormatSize(day.bytesIn, format.decimal)),
                         QString::fromStdString(FormatSize(day.bytesOut, format.decimal)),
                         QString::fromStdString(MoneyText(day.money, format))) +
                (day.freeBytes > 0
                     ? QCoreApplication::translate("History", "; в бесплатные часы %1")
                           .arg(QString::fromStdString(FormatSize(day.freeBytes, format.decimal)))
                     : QString()));
}

std::string HourFiguresText(int hour, const HourFigures& figures, std::optional<int> hourNow,
                            const HistoryFormat& format, bool free) {
    char span[48];
    // An hour 0..23 gives a span such as 23:00–24:00. The dash is not ASCII, so the text is read
    // as UTF-8.
    std::snprintf(span, sizeof span, "%02d:00–%02d:00", hour, hour + 1);
    QString when = QString::fromUtf8(span);
    if (free) when += QCoreApplication::translate("History", " (бесплатный час)");
    // Hours after the current hour have no figures yet. Without hourNow (a day that is not today),
    // every hour shows figures.
    if (hourNow && hour > *hourNow)
        return Utf8(QCoreApplication::translate("History", "%1: час ещё не наступил").arg(when));
    return Utf8((hourNow == hour
                     ? QCoreApplication::translate(
                           "History", "%1 (сейчас): время %2, принято %3, отправлено %4, %5")
                     : QCoreApplication::translate("History",
                                                   "%1: время %2, принято %3, отправлено %4, %5"))
                    .arg(when, QString::fromStdString(FormatDuration(Seconds(figures.seconds))),
                         QString::fromStdString(FormatSize(figures.bytesIn, format.decimal)),
                         QString::fromStdString(FormatSize(figures.bytesOut, format.decimal)),
                         QString::fromStdString(MoneyText(figures.money, format))));
}

std::string ProjectionText(const PeriodFigures& period, const HistoryFormat& format) {
    // The checks run in order. No record and no elapsed day means the period has not begun. No
    // record but elapsed days means nothing was tracked then. A period without `today` has ended.
    // Only today's period gets the formula.
    if (!period.recorded && period.elapsedDays == 0)
        return Utf8(QCoreApplication::translate("History", "Период ещё не начался."));
    if (!period.recorded)
        return Utf8(QCoreApplication::translate(
            "History", "За этот период ничего не записано: Kestrova тогда не вела учёт."));
    if (!period.today)
        return Utf8(
            QCoreApplication::translate("History", "Период завершён: прогноз равен его итогу."));
    // Shows the inputs next to projectedMoney, which is taken as given: 300 spent over 10 of 30
    // days reads 300 ÷ 10 × 30 = 900.
    return Utf8(
        QCoreApplication::translate(
            "History", "Прогноз = потрачено ÷ прошло дней × дней в периоде = %1 ÷ %2 × %3 = %4")
            .arg(QString::fromStdString(MoneyText(period.money, format)))
            .arg(period.elapsedDays)
            .arg(period.daysInPeriod)
            .arg(QString::fromStdString(MoneyText(period.projectedMoney, format))));
}

}  // namespace kestrova
