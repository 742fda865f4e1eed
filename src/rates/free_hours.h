#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/period_figures.h"

namespace kestrova {

// The hours of the week whose traffic does not count against the allowance (a pack's "nights
// free"), in the rate table's terms: a day selector of kDayTexts and a time window of whole
// hours. The money still comes from the rates.
class FreeHours {
public:
    // Whether `hour` (0..23) of `weekday` (1 = Sunday ... 7 = Saturday) is free.
    bool Free(int weekday, int hour) const;
    bool Free(const CalendarDay& day, int hour) const;
    bool Any() const;

    // Marks `hour` of `weekday` free.
    void Mark(int weekday, int hour);

    friend bool operator==(const FreeHours&, const FreeHours&) = default;

private:
    std::array<std::uint32_t, 8> hours_{};  // bit h of [weekday]; [0] unused
};

// 1 = Sunday ... 7 = Saturday, as the meter counts weekdays.
int WeekdayOf(const CalendarDay& day);

// The stored text: windows joined by "; ", each a day selector of kDayTexts and two times,
// "Все дни 0:00-6:00; Выходные дни 0:00-24:00". An end not later than its start is a night: from
// the start to midnight of its days and from midnight to the end on the day after each (as a
// night rate is). Minutes other than ":00" are refused; an en dash may stand for the hyphen. An
// empty text: no free hours. What cannot be read is told in a sentence for the user.
std::variant<FreeHours, std::string> ParseFreeHours(std::string_view text);
// The same, with none for a text that cannot be read (the options dialog tells it).
FreeHours FreeHoursOf(std::string_view text);

}  // namespace kestrova
