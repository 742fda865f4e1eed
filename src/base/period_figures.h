#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {

// A local calendar day.
struct CalendarDay {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    friend auto operator<=>(const CalendarDay&, const CalendarDay&) = default;
};

// Byte counts add up to at most the largest count instead of wrapping to a small one.
constexpr std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// One day's use: time online, bytes and money (in the money unit of the moment).
struct DayFigures {
    CalendarDay date;
    std::int64_t seconds = 0;
    std::uint64_t bytesIn = 0, bytesOut = 0;
    double money = 0;
    // Of bytesIn + bytesOut, those in the pack's free hours: they cost money by the rates as
    // any other, but do not count against the allowance.
    std::uint64_t freeBytes = 0;
};

// One hour of a day, summed over its connections.
struct HourFigures {
    std::int64_t seconds = 0;
    std::uint64_t bytesIn = 0, bytesOut = 0;
    double money = 0;
};
using DayHours = std::array<HourFigures, 24>;

// A billing period as the history window, the tray hint, the floating window, the budget and
// `--report` show it. The period runs from the start day the user chose (the calendar month when
// none) to the day before the next start.
struct PeriodFigures {
    CalendarDay first, last;  // the period's first and last day, both inside it
    // Every day of the period from `first` to `last`, in order, days without use holding zeros.
    // Empty for a calendar month from before the day ledger existed: its totals below come from
    // its month file as one whole-month row.
    std::vector<DayFigures> days;
    std::int64_t seconds = 0;  // the period's totals
    std::uint64_t bytesIn = 0, bytesOut = 0;
    double money = 0;
    int daysInPeriod = 0;
    int elapsedDays = 0;     // days from `first` up to and including today; all for a past period
    double moneyPerDay = 0;  // money / elapsedDays
    double projectedMoney = 0;         // money / elapsedDays * daysInPeriod
    std::optional<CalendarDay> today;  // set when the period holds today
    // False when nothing of the period was recorded (neither the ledger nor a month file holds
    // it: the program did not run then) or it is still to come; its figures are zeros then, and
    // a period to come has no elapsed days.
    bool recorded = true;
    // An earlier period holds a record: the history pages back to it, and no further.
    bool earlierRecords = false;
    // A single day's figures (`first` == `last`): its 24 hours, which its totals add up from.
    // Empty for a billing period.
    std::vector<HourFigures> hours;
    std::optional<int> hourNow;   // for today's hours: the hour it is now
    std::uint64_t freeBytes = 0;  // of bytesIn + bytesOut, those in the free hours
    // A single day's figures: which of its 24 hours are free.
    std::vector<bool> freeHours;

    // The bytes that count against the allowance.
    std::uint64_t CountedBytes() const {
        const std::uint64_t all = SaturatingSum(bytesIn, bytesOut);
        return all > freeBytes ? all - freeBytes : 0;
    }
};

}  // namespace kestrova
