#include "ledger/calendar.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace kestrova {

namespace {

std::chrono::sys_days DaysOf(const CalendarDay& day) {
    using namespace std::chrono;
    return sys_days{year{day.year} / month{static_cast<unsigned>(day.month)} /
                    std::chrono::day{static_cast<unsigned>(day.day)}};
}

CalendarDay FromDays(std::chrono::sys_days days) {
    const std::chrono::year_month_day ymd{days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::optional<int> Digits(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int DaysInMonth(int year, int month) {
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year} /
                                   std::chrono::month{static_cast<unsigned>(month)} /
                                   std::chrono::last};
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
    return day.year >= 1 && day.year <= 9999 && day.month >= 1 && day.month <= 12 && day.day >= 1 &&
           day.day <= DaysInMonth(day.year, day.month);
}

std::string IsoDate(const CalendarDay& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::optional<CalendarDay> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Digits(text.substr(0, 4)), month = Digits(text.substr(5, 2)),
               day = Digits(text.substr(8, 2));
    if (!year || !month || !day) return std::nullopt;
    const CalendarDay result{*year, *month, *day};
    if (!IsValidDay(result)) return std::nullopt;
    return result;
}

}  // namespace kestrova
