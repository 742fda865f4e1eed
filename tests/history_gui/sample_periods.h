#pragma once

#include <functional>
#include <optional>

#include "base/period_figures.h"

namespace kestrova::testing {

// A period of `length` days from `first` (no day beyond the 31st: December serves), today
// being day number `todayNumber` of it (0: a period that has ended), each day's figures by
// `fill` and the totals, average and projection reckoned from them as the ledger does.
inline PeriodFigures SamplePeriod(CalendarDay first, int length, int todayNumber,
                                  const std::function<void(DayFigures&, int number)>& fill) {
    PeriodFigures period;
    period.first = first;
    period.last = {first.year, first.month, first.day + length - 1};
    period.daysInPeriod = length;
    period.earlierRecords = true;
    period.elapsedDays = todayNumber > 0 ? todayNumber : length;
    for (int number = 1; number <= length; ++number) {
        DayFigures day;
        day.date = {first.year, first.month, first.day + number - 1};
        if (todayNumber == 0 || number <= todayNumber) fill(day, number);
        period.seconds += day.seconds;
        period.bytesIn += day.bytesIn;
        period.bytesOut += day.bytesOut;
        period.money += day.money;
        period.days.push_back(day);
    }
    if (todayNumber > 0) period.today = period.days[static_cast<std::size_t>(todayNumber - 1)].date;
    period.moneyPerDay = period.money / period.elapsedDays;
    period.projectedMoney = period.moneyPerDay * period.daysInPeriod;
    return period;
}

// A month of busy evenings: an hour or two online most days, more at the weekends.
inline void BusyDay(DayFigures& day, int number) {
    const int weight = 1 + (number * 7) % 5 + (number % 7 == 5 || number % 7 == 6 ? 3 : 0);
    day.seconds = 1800L * weight + 37 * number;
    day.bytesIn = 45'000'000ULL * static_cast<unsigned>(weight) + 1'000'003ULL * number;
    day.bytesOut = 6'000'000ULL * static_cast<unsigned>(weight) + 70'001ULL * number;
    day.money = 12.5 * weight + 0.37 * number;
}

// One day by its hours, each hour's figures by `fill` (hour 0 to 23), the totals their sum, as
// the ledger makes them; `hourNow` set for today.
inline PeriodFigures SampleDay(CalendarDay date, std::optional<int> hourNow,
                               const std::function<void(HourFigures&, int hour)>& fill) {
    PeriodFigures day;
    day.first = day.last = date;
    day.daysInPeriod = day.elapsedDays = 1;
    DayFigures total{date};
    for (int hour = 0; hour < 24; ++hour) {
        HourFigures figures;
        if (!hourNow || hour <= *hourNow) fill(figures, hour);
        total.seconds += figures.seconds;
        total.bytesIn += figures.bytesIn;
        total.bytesOut += figures.bytesOut;
        total.money += figures.money;
        day.hours.push_back(figures);
    }
    day.days = {total};
    day.seconds = total.seconds;
    day.bytesIn = total.bytesIn;
    day.bytesOut = total.bytesOut;
    day.money = day.moneyPerDay = day.projectedMoney = total.money;
    day.recorded = total.seconds > 0;
    if (hourNow) {
        day.today = date;
        day.hourNow = hourNow;
    }
    return day;
}

// The period with a third of each day's traffic in free hours.
inline PeriodFigures WithFreeTraffic(PeriodFigures period) {
    period.freeBytes = 0;
    for (DayFigures& day : period.days) {
        day.freeBytes = (day.bytesIn + day.bytesOut) / 3;
        period.freeBytes += day.freeBytes;
    }
    return period;
}

// The day with its hours from 0:00 to 9:00 free.
inline PeriodFigures WithFreeNight(PeriodFigures day) {
    day.freeHours.assign(24, false);
    for (int hour = 0; hour < 9; ++hour) {
        day.freeHours[static_cast<std::size_t>(hour)] = true;
        const HourFigures& figures = day.hours[static_cast<std::size_t>(hour)];
        day.freeBytes += figures.bytesIn + figures.bytesOut;
    }
    day.days[0].freeBytes = day.freeBytes;
    return day;
}

// Traffic in three hours: the morning, lunch and the evening.
inline void ThreeHours(HourFigures& hour, int number) {
    const int minutes = number == 8 ? 20 : number == 13 ? 45 : number == 21 ? 60 : 0;
    hour.seconds = 60 * minutes;
    hour.bytesIn = 1'500'000ULL * static_cast<unsigned>(minutes);
    hour.bytesOut = 120'000ULL * static_cast<unsigned>(minutes);
    hour.money = 0.25 * minutes;
}

}  // namespace kestrova::testing
