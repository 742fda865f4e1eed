#pragma once

#include <functional>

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

}  // namespace kestrova::testing
