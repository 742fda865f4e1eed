/*
 * Does calendar-day arithmetic through std::chrono day counts, and writes and reads dates as
 * YYYY-MM-DD text.
 */
#include "ledger/calendar.h"

#include <chrono>
#include <cstdio>

namespace kestrova {

namespace {

std::chrono::sys_days DaysOf(const CalendarDay& day) {
    using namespace std::chrono;
    // A day count since the chrono epoch, so adding days and taking differences are plain integer
    // steps.
    return sys_days{year{day.year} / month{static_cast<unsigned>(day.month)} /
                    std::chrono::day{static_cast<unsigned>(day.day)}};
}

CalendarDay FromDays(std::chrono::sys_days days) {
    const std::chrono::year_month_day ymd{days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace

int DaysInMonth(int year, int month) {
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year} /
                                   std::chrono::month{static_cast<unsigned>(month)} /
                                   std::chrono::last};
    // The day of year/month/last is the month's length: February 2028 gives 29.
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

CalendarDay DayOf(const LocalDateTime& moment) {
    return {moment.year, moment.month, moment.day};
}

CalendarDay AddDays(const CalendarDay& day, int days) {
    return FromDays(DaysOf(day) + std::chrono::days{days});
}

int DaysBetween(const CalendarDay& from, const CalendarDay& to) {
    return static_cast<int>((DaysOf(to) - DaysOf(from)).count());
}

bool IsValidDay(const CalendarDay& day) {
    // Years 1..9999 are the ones that fit the four digits IsoDate writes.
    return day.year >= 1 && day.year <= 9999 && day.month >= 1 && day.month <= 12 && day.day >= 1 &&
           day.day <= DaysInMonth(day.year, day.month);
}

std::string IsoDate(const CalendarDay& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::optional<CalendarDay> ParseIsoDate(std::string_view text) {
    // Digits only, by hand: the ledger reads a date on each of its lines.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Returns -1 on any non-digit, and IsValidDay then rejects the date.
    const auto digits = [&text](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // Day and month are read whole and checked against the calendar afterwards, so 2026-02-30
    // parses as numbers and is then rejected.
    const CalendarDay result{digits(0, 4), digits(5, 2), digits(8, 2)};
    if (!IsValidDay(result)) return std::nullopt;
    return result;
}

}  // namespace kestrova
