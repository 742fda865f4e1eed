#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/local_date_time.h"
#include "base/period_figures.h"

namespace kestrova {

int DaysInMonth(int year, int month);
CalendarDay DayOf(const LocalDateTime& moment);
CalendarDay AddDays(const CalendarDay& day, int days);
// Days from `from` to `to`; negative when `to` comes first.
int DaysBetween(const CalendarDay& from, const CalendarDay& to);
bool IsValidDay(const CalendarDay& day);

// "2026-12-31"; nullopt for any other text or a day the calendar does not have.
std::string IsoDate(const CalendarDay& day);
std::optional<CalendarDay> ParseIsoDate(std::string_view text);

}  // namespace kestrova
