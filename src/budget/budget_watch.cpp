#include "budget/budget_watch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "base/atomic_file.h"
#include "base/number_format.h"
#include "base/regular_file.h"
#include "base/words.h"

namespace kestrova {

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
// One evening's use says little of a month: the projection is trusted from the third day.
constexpr int kProjectionFromDay = 3;

std::string DayText(const CalendarDay& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day.day, day.month, day.year);
    return text;
}

bool Has(const std::vector<int>& marks, int percent) {
    return std::find(marks.begin(), marks.end(), percent) != marks.end();
}

// Drops the marks of the percentages `used` no longer reaches (of a limit raised or a new
// period).
void Rearm(std::vector<int>& marks, double used, double limit) {
    std::erase_if(marks, [&](int percent) { return limit <= 0 || used < limit * percent / 100.0; });
}

// The highest threshold newly reached, marking every threshold reached; nullopt when none.
std::optional<int> NewlyReached(std::vector<int>& marks, const std::vector<int>& thresholds,
                                double used, double limit) {
    std::optional<int> highest;
    if (limit <= 0) return highest;
    for (int percent : thresholds) {
        if (used < limit * percent / 100.0 || Has(marks, percent)) continue;
        marks.push_back(percent);
        highest = percent;
    }
    std::sort(marks.begin(), marks.end());
    return highest;
}

// The bill projected from the use so far passes the budget not yet used up.
bool ProjectionOver(const PeriodFigures& figures, double budget) {
    return budget > 0 && figures.elapsedDays >= kProjectionFromDay &&
           figures.projectedMoney > budget && figures.money < budget;
}

// A day's money as the period's figures hold it.
double MoneyOn(const PeriodFigures& figures, const CalendarDay& day) {
    for (const DayFigures& figuresOfDay : figures.days)
        if (figuresOfDay.date == day) return figuresOfDay.money;
    return 0;
}

std::string MegabytesText(double bytes, char separator) {
    return Filled(Word("Budget", "%1 МБ"), {FormatFixed(bytes / kMegabyte, 2, separator)});
}

}  // namespace

std::string MoneyText(double value, const MoneyWriting& writing) {
    return FormatFixed(value, 2, writing.separator) + writing.unit;
}

BudgetWatch::BudgetWatch(std::filesystem::path stateFile) : file_(std::move(stateFile)) {
    // What a write killed before its rename left behind.
    const std::string name = file_.filename().string();
    RemoveLeftoverTemporaries(file_.parent_path(),
                              [&name](std::string_view leftover) { return leftover == name; });
    // Not waited on when something other than a file stands in its place.
    const RegularFileText read = ReadRegularFile(file_);
    if (read.problem)
        messages_.push_back(Filled(Word("Budget", "Не удаётся прочитать состояние бюджета %1: %2."),
                                   {file_.string(), *read.problem}));
    else if (!read.missing)
        state_ = ParseBudgetState(read.text);
    saved_ = state_;
    counted_ = state_;
}

std::vector<BudgetNotice> BudgetWatch::Update(const PeriodFigures& figures,
                                              const BudgetLimits& limits,
                                              const MoneyWriting& writing,
                                              const std::function<PeriodFigures()>& before) {
    std::vector<BudgetNotice> notices;
    BudgetState& s = state_;
    const double money = figures.money;

    CountSpent(figures);
    if (s.periodKnown && s.period != figures.first) CarryOver(figures, limits, before);
    // The use with the operator's correction, against the allowance with what was carried.
    const AllowanceView view = AllowanceViewOf(figures, limits, s);
    const double bytes = view.usedBytes;
    const double allowanceBytes = view.allowanceBytes;
    if (!s.periodKnown || s.period != figures.first) {
        // Another period, a new one or the same days under another start day: what its own use
        // has not reached is ready again; what it has reached was told already.
        SwitchPeriod(figures);
        Rearm(s.moneyMarks, money, limits.money);
        Rearm(s.allowanceMarks, bytes, allowanceBytes);
        if (limits.money <= 0 || money < limits.money) s.moneyOver = false;
        if (limits.megabytes <= 0 || bytes < allowanceBytes) s.allowanceOver = false;
        if (!ProjectionOver(figures, limits.money)) s.projectionWarned = false;
    }
    s.periodLast = figures.last;
    s.periodLastKnown = true;
    if (limits.money != s.budget) {
        if (limits.money > s.budget) {
            Rearm(s.moneyMarks, money, limits.money);
            if (money < limits.money) s.moneyOver = false;
            if (figures.projectedMoney <= limits.money) s.projectionWarned = false;
        }
        s.budget = limits.money;
    }
    // A lower figure from the operator makes the thresholds it no longer reaches ready again.
    if (std::exchange(rearmAllowance_, false)) {
        Rearm(s.allowanceMarks, bytes, allowanceBytes);
        if (bytes < allowanceBytes) s.allowanceOver = false;
    }
    if (limits.megabytes != s.allowance) {
        if (limits.megabytes > s.allowance) {
            Rearm(s.allowanceMarks, bytes, allowanceBytes);
            if (bytes < allowanceBytes) s.allowanceOver = false;
        }
        s.allowance = limits.megabytes;
    }

    const std::string first = DayText(figures.first);
    if (const auto percent = NewlyReached(s.moneyMarks, limits.thresholds, money, limits.money)) {
        notices.push_back(
            {*percent == 100
                 ? Word("Budget", "Бюджет исчерпан")
                 : Filled(Word("Budget", "Израсходовано %1% бюджета"), {std::to_string(*percent)}),
             Filled(Word("Budget", "С %1 израсходовано %2 при бюджете %3"),
                    {first, MoneyText(money, writing), MoneyText(limits.money, writing)})});
    }
    if (limits.money > 0 && !s.moneyOver && money >= limits.money) {
        s.moneyOver = true;
        if (limits.hangUp) notices.push_back({Word("Budget", "Бюджет исчерпан"), "", true});
    }
    if (const auto percent =
            NewlyReached(s.allowanceMarks, limits.thresholds, bytes, allowanceBytes)) {
        notices.push_back(
            {*percent == 100 ? Word("Budget", "Трафик по тарифу исчерпан")
                             : Filled(Word("Budget", "Израсходовано %1% трафика по тарифу"),
                                      {std::to_string(*percent)}),
             Filled(Word("Budget", "С %1 принято и передано %2 из %3 МБ."),
                    {first, MegabytesText(bytes, writing.separator),
                     std::to_string(static_cast<std::int64_t>(allowanceBytes / kMegabyte))})});
    }
    if (limits.megabytes > 0 && !s.allowanceOver && bytes >= allowanceBytes) {
        s.allowanceOver = true;
        if (limits.hangUp)
            notices.push_back({Word("Budget", "Трафик по тарифу исчерпан"), "", true});
    }
    if (!s.projectionWarned && ProjectionOver(figures, limits.money)) {
        s.projectionWarned = true;
        notices.push_back(
            {Word("Budget", "Счёт за период превысит бюджет"),
             Filled(
                 Word("Budget", "При таком расходе за период с %1 по %2 выйдет %3 при бюджете %4"),
                 {first, DayText(figures.last), MoneyText(figures.projectedMoney, writing),
                  MoneyText(limits.money, writing)})});
    }
    TellToday(figures, limits, writing, notices);
    if (s.prepaid && s.credited > 0) {
        if (const auto percent =
                NewlyReached(s.balanceMarks, limits.thresholds, s.spent, s.credited)) {
            notices.push_back(
                {*percent >= 100 ? Word("Budget", "Деньги на счёте закончились")
                                 : Filled(Word("Budget", "На счёте осталось %1"),
                                          {MoneyText(MoneyLeft(), writing)}),
                 Filled(Word("Budget", "Израсходовано %1 из %2 на счёте, осталось %3"),
                        {MoneyText(s.spent, writing), MoneyText(s.credited, writing),
                         MoneyText(MoneyLeft(), writing)})});
        }
        if (!s.balanceOver && MoneyLeft() <= 0) {
            s.balanceOver = true;
            if (limits.hangUp)
                notices.push_back({Word("Budget", "Деньги на счёте закончились"), "", true});
        }
    }
    Save();
    return notices;
}

void BudgetWatch::CarryOver(const PeriodFigures& figures, const BudgetLimits& limits,
                            const std::function<PeriodFigures()>& before) {
    BudgetState& s = state_;
    // Fixed once, at the turn: a restart, or a start day changed and back, finds it as it was.
    if (s.carriedKnown && s.carriedPeriod == figures.first) return;
    if (limits.megabytes <= 0 || limits.rolloverPercent <= 0 || !before) return;
    // Only from the period just ended, as the state knew it: another start day carries nothing.
    const PeriodFigures ended = before();
    if (ended.first != s.period || !(ended.last < figures.first)) return;
    s.carriedBytes = CarriedInto(ended, limits, s);
    s.carriedPeriod = figures.first;
    s.carriedKnown = true;
}

void BudgetWatch::TellToday(const PeriodFigures& figures, const BudgetLimits& limits,
                            const MoneyWriting& writing, std::vector<BudgetNotice>& notices) {
    BudgetState& s = state_;
    if (!limits.todayNotice || !figures.today) return;
    const CalendarDay today = *figures.today;
    const AllowanceView view = AllowanceViewOf(figures, limits, s);
    // A day that began with nothing left has no share to use up: the allowance's own alert
    // has said so.
    if (view.todayShareBytes && *view.todayShareBytes > 0 && *view.todayLeftBytes <= 0 &&
        !(s.todayBytesToldKnown && s.todayBytesTold == today)) {
        s.todayBytesTold = today;
        s.todayBytesToldKnown = true;
        notices.push_back(
            {Word("Budget", "Трафик на сегодня израсходован"),
             Filled(
                 Word("Budget",
                      "На сегодня можно было %1, чтобы хватило до %2. Осталось по тарифу: "
                      "%3."),
                 {ShareMegabytesText(*view.todayShareBytes, writing.separator),
                  DayText(figures.last), ShareMegabytesText(view.leftBytes, writing.separator)})});
    }
    if (view.todayShareMoney && *view.todayShareMoney > 0 && *view.todayLeftMoney <= 0 &&
        !(s.todayMoneyToldKnown && s.todayMoneyTold == today)) {
        s.todayMoneyTold = today;
        s.todayMoneyToldKnown = true;
        notices.push_back(
            {Word("Budget", "Деньги на сегодня израсходованы"),
             Filled(Word("Budget", "На сегодня можно было %1, чтобы бюджета %2 хватило до %3."),
                    {MoneyText(*view.todayShareMoney, writing), MoneyText(limits.money, writing),
                     DayText(figures.last)})});
    }
}

void BudgetWatch::SetOperatorFigure(std::int64_t bytes, const PeriodFigures& figures) {
    BudgetState& s = state_;
    if (bytes < 0) {
        s.correctionKnown = false;
        s.operatorBytes = s.countedAtCorrection = 0;
    } else {
        s.correctionKnown = true;
        s.correctionPeriod = figures.first;
        s.operatorBytes = bytes;
        s.countedAtCorrection =
            static_cast<std::int64_t>(std::min<std::uint64_t>(figures.CountedBytes(), INT64_MAX));
    }
    rearmAllowance_ = true;
    Save();
}

void BudgetWatch::SwitchPeriod(const PeriodFigures& figures) {
    BudgetState& s = state_;
    const CalendarDay today = figures.today.value_or(figures.first);
    // The period left behind is kept while it holds today: a start day changed back finds
    // its alerts. Periods over are forgotten.
    if (s.periodKnown && s.periodLastKnown)
        s.otherPeriods.push_back({s.period, s.periodLast, s.moneyMarks, s.allowanceMarks,
                                  s.moneyOver, s.allowanceOver, s.projectionWarned});
    std::erase_if(s.otherPeriods, [&](const OtherPeriodMarks& other) {
        return other.last < today || today < other.first;
    });
    // The new period's own alerts where it had been seen before; else those of the period left,
    // which share its days.
    const auto seen =
        std::find_if(s.otherPeriods.begin(), s.otherPeriods.end(),
                     [&](const OtherPeriodMarks& other) { return other.first == figures.first; });
    if (seen != s.otherPeriods.end()) {
        s.moneyMarks = seen->moneyMarks;
        s.allowanceMarks = seen->allowanceMarks;
        s.moneyOver = seen->moneyOver;
        s.allowanceOver = seen->allowanceOver;
        s.projectionWarned = seen->projectionWarned;
        s.otherPeriods.erase(seen);
    }
    s.period = figures.first;
    s.periodKnown = true;
}

bool BudgetWatch::AtRest(const BudgetLimits& limits, const CalendarDay& periodFirst) const {
    const BudgetState& s = state_;
    return !limits.Any() && !s.prepaid && limits.money == s.budget &&
           limits.megabytes == s.allowance && s.periodKnown && s.period == periodFirst &&
           state_ == saved_;
}

namespace {

double MeteredSinceSeen(const BudgetState& s, const PeriodFigures& figures) {
    if (!s.prepaid || !figures.today) return 0;
    const CalendarDay today = *figures.today;
    // Only what was metered since the last look is new, counted by day: a period begun since,
    // or another start day, counts no day twice; a month reset to zero takes nothing back; a
    // clock set back counts from its new today on.
    double grown = 0;
    if (s.seenDayKnown) {
        for (const DayFigures& day : figures.days) {
            if (day.date < s.seenDay || today < day.date) continue;
            grown += day.date == s.seenDay ? std::max(0.0, day.money - s.seenDayMoney) : day.money;
        }
    } else if (s.seenPeriodKnown && s.seenPeriod == figures.first) {
        grown = std::max(0.0, figures.money - s.seenMoney);
    }
    return grown;
}

}  // namespace

double MoneyLeftAt(const BudgetState& state, const PeriodFigures& figures) {
    return state.credited - state.spent - MeteredSinceSeen(state, figures);
}

void BudgetWatch::CountSpent(const PeriodFigures& figures) {
    BudgetState& s = state_;
    if (!s.prepaid || !figures.today) return;
    const CalendarDay today = *figures.today;
    s.spent += MeteredSinceSeen(s, figures);
    s.seenPeriodKnown = false;
    s.seenDayKnown = true;
    s.seenDay = today;
    s.seenDayMoney = MoneyOn(figures, today);
}

void BudgetWatch::SetBalance(double balance, const PeriodFigures& figures) {
    CountSpent(figures);
    state_.prepaid = true;
    state_.credited = balance;
    state_.spent = 0;
    state_.seenPeriodKnown = false;
    state_.seenDayKnown = figures.today.has_value();
    if (figures.today) {
        state_.seenDay = *figures.today;
        state_.seenDayMoney = MoneyOn(figures, *figures.today);
    }
    RearmBalanceMarks();
    Save();
}

void BudgetWatch::TopUp(double amount, const PeriodFigures& figures) {
    if (!state_.prepaid) return SetBalance(amount, figures);
    CountSpent(figures);
    state_.credited += amount;
    RearmBalanceMarks();
    Save();
}

void BudgetWatch::ClearBalance() {
    state_.prepaid = false;
    state_.credited = state_.spent = state_.seenMoney = state_.seenDayMoney = 0;
    state_.seenDayKnown = state_.seenPeriodKnown = false;
    state_.balanceMarks.clear();
    state_.balanceOver = false;
    Save();
}

void BudgetWatch::RearmBalanceMarks() {
    Rearm(state_.balanceMarks, state_.spent, state_.credited);
    if (MoneyLeft() > 0) state_.balanceOver = false;
}

void BudgetWatch::Save() {
    if (!(state_ == counted_)) {
        counted_ = state_;
        changes_.fetch_add(1, std::memory_order_relaxed);
    }
    if (state_ == saved_) return;
    // Nobody who never set a budget or a balance gets the file.
    std::error_code error;
    if (!state_.prepaid && state_.budget <= 0 && state_.allowance <= 0 && !state_.correctionKnown &&
        !std::filesystem::exists(file_, error)) {
        saved_ = state_;
        return;
    }
    if (ReplaceFileAtomically(file_, BudgetStateText(state_))) {
        saved_ = state_;
        writeFailed_ = false;
    } else if (!writeFailed_) {
        // Told once until a write succeeds again; the figures stay right in memory.
        writeFailed_ = true;
        messages_.push_back(Filled(Word("Budget",
                                        "Не удалось записать файл бюджета %1. Отметки о "
                                        "предупреждениях и остаток на счёте могут быть "
                                        "потеряны при перезапуске."),
                                   {file_.string()}));
    }
}

std::vector<std::string> BudgetWatch::TakeMessages() {
    return std::exchange(messages_, {});
}

}  // namespace kestrova
