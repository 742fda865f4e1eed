/*
 * Derives what is left of the allowance and the money budget from a period's figures, the limits
 * and the kept budget state. The carried amount and the operator's correction count only when the
 * state records them for this period, matched on its first day. Today's shares exist only when the
 * figures hold a day equal to today. CarriedInto reuses the view of the closing period, and the
 * text functions turn views and state into lines through Word and Filled.
 */
#include "budget/allowance_view.h"

#include <algorithm>
#include <cmath>

#include "base/number_format.h"
#include "base/words.h"
#include "budget/budget_watch.h"

namespace kestrova {

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// Bytes in and out, summed without overflow, less the free bytes, and never below zero.
double CountedOn(const DayFigures& day) {
    const std::uint64_t all = SaturatingSum(day.bytesIn, day.bytesOut);
    return static_cast<double>(all > day.freeBytes ? all - day.freeBytes : 0);
}

// Null when no day of the figures is today, which leaves every today figure of the view unset.
const DayFigures* DayOf(const PeriodFigures& figures, const CalendarDay& date) {
    for (const DayFigures& day : figures.days)
        if (day.date == date) return &day;
    return nullptr;
}

// Above zero when the operator counted more than the meter had then: 600 MB against 550 MB adds 50
// MB of use.
double CorrectionFor(const PeriodFigures& figures, const BudgetState& state) {
    if (!state.correctionKnown || state.correctionPeriod != figures.first) return 0;
    return static_cast<double>(state.operatorBytes) -
           static_cast<double>(state.countedAtCorrection);
}

double CarriedFor(const PeriodFigures& figures, const BudgetState& state) {
    if (!state.carriedKnown || state.carriedPeriod != figures.first) return 0;
    return static_cast<double>(state.carriedBytes);
}

}  // namespace

AllowanceView AllowanceViewOf(const PeriodFigures& figures, const BudgetLimits& limits,
                              const BudgetState& state) {
    AllowanceView view;
    const DayFigures* today = figures.today ? DayOf(figures, *figures.today) : nullptr;
    // Never below 1, so the shares below never divide by zero; it stays 0 when the figures do not
    // hold today.
    if (today) view.daysLeft = std::max(1, figures.daysInPeriod - figures.elapsedDays + 1);
    if (limits.megabytes > 0) {
        view.allowance = true;
        view.carriedBytes = CarriedFor(figures, state);
        view.allowanceBytes = static_cast<double>(limits.megabytes) * kMegabyte + view.carriedBytes;
        view.correctionBytes = CorrectionFor(figures, state);
        // Floored at zero so that a correction larger than the count does not make the use
        // negative.
        view.usedBytes =
            std::max(0.0, static_cast<double>(figures.CountedBytes()) + view.correctionBytes);
        view.leftBytes = view.allowanceBytes - view.usedBytes;
        if (today) {
            // The operator's figure counts as use before today: it re-fixes today's share.
            const double usedToday = CountedOn(*today);
            // Today's use is added back to rebuild what was left at 00:00: an allowance of 1000 MB
            // with 400 MB used, 40 MB of it today, and 10 days left gives 640 MB at the day's
            // start, a share of 64 MB and 24 MB left today.
            const double leftAtDayStart = std::max(0.0, view.leftBytes + usedToday);
            view.todayShareBytes = leftAtDayStart / view.daysLeft;
            view.todayLeftBytes = std::max(0.0, *view.todayShareBytes - usedToday);
        }
    }
    if (limits.money > 0 && today) {
        // The same rebuild for money: the budget less the period's spending, with today's spending
        // added back.
        const double leftAtDayStart = std::max(0.0, limits.money - figures.money + today->money);
        view.todayShareMoney = leftAtDayStart / view.daysLeft;
        view.todayLeftMoney = std::max(0.0, *view.todayShareMoney - today->money);
    }
    return view;
}

std::int64_t CarriedInto(const PeriodFigures& before, const BudgetLimits& limits,
                         const BudgetState& state) {
    if (limits.megabytes <= 0 || limits.rolloverPercent <= 0) return 0;
    const AllowanceView was = AllowanceViewOf(before, limits, state);
    // An exceeded allowance carries nothing.
    if (was.leftBytes <= 0) return 0;
    // Rounded down so that no byte more than the share is carried: 205 bytes left at 50 % carry
    // 102.
    return static_cast<std::int64_t>(std::floor(was.leftBytes * limits.rolloverPercent / 100.0));
}

std::string ShareMegabytesText(double bytes, char separator) {
    const double megabytes = std::max(0.0, bytes) / kMegabyte;
    // From 10 MB up the text shows whole megabytes; below that, one decimal rounded down (9.96 MB
    // shows 9.9), and a figure near zero shows 0 with no decimal.
    const std::string number = megabytes >= 10 ? FormatFixed(std::floor(megabytes), 0, separator)
                                               : FormatFixed(std::floor(megabytes * 10) / 10,
                                                             megabytes < 1e-9 ? 0 : 1, separator);
    return Filled(Word("Budget", "%1 МБ"), {number});
}

std::string AdjustmentLines(const PeriodFigures& figures, const BudgetState& state,
                            char separator) {
    std::string lines;
    if (state.correctionKnown && state.correctionPeriod == figures.first) {
        const double change = CorrectionFor(figures, state) / kMegabyte;
        // A positive change gets a leading plus; all three figures are megabytes with two
        // decimals.
        lines +=
            Filled(Word("Budget",
                        "Поправка по данным оператора: %1 МБ (оператор насчитал %2 МБ, "
                        "счётчик — %3 МБ)"),
                   {(change > 0 ? "+" : "") + FormatFixed(change, 2, separator),
                    FormatFixed(static_cast<double>(state.operatorBytes) / kMegabyte, 2, separator),
                    FormatFixed(static_cast<double>(state.countedAtCorrection) / kMegabyte, 2,
                                separator)}) +
            "\n";
    }
    if (const double carried = CarriedFor(figures, state); carried > 0)
        lines += Filled(Word("Budget", "Перенесено из прошлого периода: %1"),
                        {ShareMegabytesText(carried, separator)}) +
                 "\n";
    return lines;
}

std::string AllowanceLines(const AllowanceView& view, const MoneyWriting& writing) {
    std::string lines;
    // Shown only when something was carried, since only then does the period's allowance differ
    // from the one set.
    if (view.carriedBytes > 0)
        lines += Filled(Word("Budget", "Трафик по тарифу: %1, в т. ч. перенесено: %2"),
                        {ShareMegabytesText(view.allowanceBytes, writing.separator),
                         ShareMegabytesText(view.carriedBytes, writing.separator)}) +
                 "\n";
    if (view.todayLeftBytes)
        lines += Filled(Word("Budget", "Можно сегодня: %1"),
                        {ShareMegabytesText(*view.todayLeftBytes, writing.separator)}) +
                 "\n";
    if (view.todayLeftMoney)
        lines += Filled(Word("Budget", "Можно сегодня: %1"),
                        {MoneyText(*view.todayLeftMoney, writing)}) +
                 "\n";
    return lines;
}

}  // namespace kestrova
