/*
 * Works out which billing period holds a day under a PeriodRule, and reads that rule from the
 * settings. The monthly rule is handed to PeriodHolding and PeriodStartingIn; a rule of days
 * counts whole steps of `days` from `from`, backwards as well as onwards. Reading falls back to
 * the monthly rule from PeriodStart, leaving the reason in `problem` when PeriodDays or PeriodFrom
 * cannot be used.
 */
#include "ledger/period_rule.h"

#include "base/words.h"
#include "ledger/calendar.h"
#include "ledger/ledger_problems.h"

namespace kestrova {

namespace {

// Rounds towards minus infinity, so that the days before `from` fall into whole periods too.
int FloorDivide(int value, int by) {
    // Division truncates towards zero, so a result above the value is stepped down once: -1 by 30
    // gives 0, then -1; -30 by 30 stays -1. It relies on `by` being positive.
    const int quotient = value / by;
    return quotient * by > value ? quotient - 1 : quotient;
}

BillingPeriod OfDays(const CalendarDay& first, int days) {
    return {first, AddDays(first, days - 1)};
}

}  // namespace

BillingPeriod PeriodRule::Holding(const CalendarDay& day) const {
    if (IsMonthly()) return PeriodHolding(day, startDay);
    // Periods of 28 days, a day 3 days before `from`: DaysBetween gives -3, FloorDivide gives -1,
    // so the period runs from 28 days before `from` to the day before it.
    const int periods = FloorDivide(DaysBetween(from, day), days);
    return OfDays(AddDays(from, periods * days), days);
}

BillingPeriod PeriodRule::Before(const BillingPeriod& period) const {
    return Holding(AddDays(period.first, -1));
}

BillingPeriod PeriodRule::StartingIn(int year, int month) const {
    if (IsMonthly()) return PeriodStartingIn(year, month, startDay);
    const CalendarDay first{year, month, 1};
    const BillingPeriod holding = Holding(first);
    // A period beginning on the 1st is the answer. Otherwise the period after the one holding the
    // 1st is taken if it still begins in that month: 28 days from 10 January, February's 1st lies
    // in 10 January to 6 February, and the next one begins on 7 February.
    if (holding.first == first) return holding;
    const BillingPeriod next = Holding(AddDays(holding.last, 1));
    return next.first.month == month && next.first.year == year ? next : holding;
}

PeriodRule StoredPeriodRule(const Settings& settings, std::string* problem) {
    const PeriodRule monthly = PeriodRule::Monthly(settings.Integer(setting::PeriodStart));
    if (!settings.Present(setting::PeriodDays)) return monthly;
    const std::string daysText = settings.StoredText(setting::PeriodDays);
    const auto refuse = [&](std::string message) {
        if (problem) *problem = std::move(message);
        return monthly;
    };
    const int days = settings.Integer(setting::PeriodDays);
    // Zero passes this check and gives the monthly rule below without any message.
    if (settings.Problem(setting::PeriodDays) || days < 0 || days > PeriodRule::kMostDays)
        return refuse(
            Filled(Word("Period",
                        "Значение PeriodDays в файле %1 — не число дней от 1 до 366: "
                        "\"%2\". Расчётный период — с %3-го числа каждого месяца."),
                   {settings.File().string(), daysText, std::to_string(monthly.startDay)}));
    if (days == 0) return monthly;
    const std::string fromText = settings.Text(setting::PeriodFrom);
    const std::optional<CalendarDay> from = ParseIsoDate(fromText);
    if (!from)
        return refuse(
            Filled(Word("Period",
                        "Значение PeriodFrom в файле %1 — не дата вида ГГГГ-ММ-ДД: "
                        "\"%2\". Расчётный период — с %3-го числа каждого месяца."),
                   {settings.File().string(), fromText, std::to_string(monthly.startDay)}));
    return PeriodRule::EveryDays(days, *from);
}

PeriodRule StoredPeriodRuleTold(const Settings& settings) {
    std::string problem;
    const PeriodRule rule = StoredPeriodRule(settings, &problem);
    // Only a message that StoredPeriodRule actually set is noted; a good rule is returned without
    // a word.
    if (!problem.empty()) NoteLedgerProblem("period rule\n" + problem, {problem});
    return rule;
}

}  // namespace kestrova
