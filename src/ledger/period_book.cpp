/*
 * Keeps one billing period's use in memory and answers figures for a period or a single day. Add
 * folds each piece of use into per-day and per-hour maps. First it loads the period holding the
 * day from the ledger's month files, any held-back use and, for the month the ledger began, the
 * month-stats file's share from before the ledger. FiguresOf caches its sum in made_ until the
 * day, the free hours or the data change. Periods not holding today are read afresh by
 * PastOrToCome, falling back on month-stats files before the ledger began. The entry points carry
 * KESTROVA_UNDER_METER_LOCK; the helpers they call do not.
 */
#include "ledger/period_book.h"

#include <algorithm>
#include <cstdio>

#include "base/thread_check.h"
#include "ledger/calendar.h"
#include "ledger/ledger_file.h"
#include "ledger/ledger_record.h"
#include "meter/month_stats_file.h"
#include "meter/value_format.h"

namespace kestrova {

// The rule is given as a function and asked again on each use; the other constructors give a fixed
// rule or a monthly one built from a start day.
PeriodBook::PeriodBook(const ProgramFolders& folders, const Clock& clock,
                       std::function<PeriodRule()> rule)
    : folders_(folders),
      ledgerFolder_(LedgerFolderFor(folders)),
      clock_(clock),
      rule_(std::move(rule)) {}

PeriodBook::PeriodBook(const ProgramFolders& folders, const Clock& clock, const PeriodRule& rule)
    : folders_(folders), ledgerFolder_(LedgerFolderFor(folders)), clock_(clock), givenRule_(rule) {}

PeriodBook::PeriodBook(const ProgramFolders& folders, const Clock& clock,
                       std::function<int()> startDay)
    : PeriodBook(folders, clock,
                 [startDay = std::move(startDay)] { return PeriodRule::Monthly(startDay()); }) {}

// Add and FiguresOf compare Rule() with currentRule_, so a different rule reloads the period on
// their next call.
void PeriodBook::RuleIs(const PeriodRule& rule) {
    KESTROVA_UNDER_METER_LOCK("PeriodBook");
    rule_ = nullptr;
    givenRule_ = rule;
}

// FiguresOf compares the free hours with madeFree_, so cached figures are recomputed under the new
// hours.
void PeriodBook::FreeHoursAre(FreeHours freeHours) {
    KESTROVA_UNDER_METER_LOCK("PeriodBook");
    freeHours_ = nullptr;
    givenFree_ = std::move(freeHours);
}

void PeriodBook::Add(const CalendarDay& day, int hour, std::int64_t seconds, std::uint64_t bytesIn,
                     std::uint64_t bytesOut, double money) {
    KESTROVA_UNDER_METER_LOCK("PeriodBook");
    const PeriodRule rule = Rule();
    // A new period (midnight, or the clock set to another day) is read once from the ledger.
    if (!current_ || rule != currentRule_ || !current_->Holds(day)) {
        currentRule_ = rule;
        DayFigures inProgress{day, seconds, bytesIn, bytesOut, money};
        // The in-progress use is passed so LoadCurrent can take it out of the pre-ledger rest. It
        // is still added to the maps below, because ReadDays read the ledger without it.
        LoadCurrent(rule.Holding(day), inProgress);
    }
    // Dropping made_ forces FiguresOf to recompute, and the higher changes_ tells anyone polling
    // Changes() that the figures moved.
    made_.reset();
    ++changes_;
    DayFigures& figures = days_[day];
    figures.date = day;
    figures.seconds += seconds;
    figures.bytesIn = SaturatingSum(figures.bytesIn, bytesIn);
    figures.bytesOut = SaturatingSum(figures.bytesOut, bytesOut);
    figures.money += money;
    // The clamp puts an hour outside 0..23 into the first or last slot instead of indexing outside
    // the day.
    AddHour(hours_[day][static_cast<std::size_t>(std::clamp(hour, 0, 23))],
            {seconds, bytesIn, bytesOut, money});
}

void PeriodBook::LoadCurrent(const BillingPeriod& period, const DayFigures& inProgress) {
    // currentRule_ is already set by the caller, and this runs before current_ changes.
    currentEarlierRecords_ = EarlierRecords(period.first, currentRule_);
    made_.reset();
    ++changes_;
    current_ = period;
    ReadUse read = ReadDays(period);
    days_ = std::move(read.days);
    hours_ = std::move(read.hours);
    // The rest is measured against the clock's today, not the day being added.
    beforeLedger_ = BeforeLedger(period, DayOf(clock_.Now()));
    // The month file holds the second being added; the ledger will once it is added.
    beforeLedger_.seconds = std::max<std::int64_t>(0, beforeLedger_.seconds - inProgress.seconds);
    // Unsigned counts take off only what is there: 500 bytes of rest with 800 in progress leaves
    // 0.
    beforeLedger_.bytesIn -= std::min(beforeLedger_.bytesIn, inProgress.bytesIn);
    beforeLedger_.bytesOut -= std::min(beforeLedger_.bytesOut, inProgress.bytesOut);
    beforeLedger_.money = std::max(0.0, beforeLedger_.money - inProgress.money);
}

// The use a month file holds beyond the ledger in the month the ledger began (today's month
// while the ledger is empty): its days before this program kept a ledger. It belongs to the
// period holding that month's first day. A period starting later in that month cannot be told
// its share (the month file has no days) and gets none.
DayFigures PeriodBook::BeforeLedger(const BillingPeriod& period, const CalendarDay& today) {
    const CalendarDay start = FirstLedgerDay().value_or(today);
    DayFigures rest{CalendarDay{start.year, start.month, 1}};
    // A period that does not hold the first of the ledger's first month gets an empty rest that
    // carries only that date.
    if (!period.Holds(rest.date)) return rest;
    const PeriodFigures file = FromMonthFile(start.year, start.month);
    DayFigures ledger;
    std::vector<LedgerRow> rows =
        ReadLedgerFile(LedgerFileFor(ledgerFolder_, start.year, start.month));
    // Held-back rows count as ledger; left out, their use would be counted a second time in the
    // rest.
    if (heldBack_)
        for (const LedgerRow& row : heldBack_().rows)
            if (row.date.year == start.year && row.date.month == start.month) rows.push_back(row);
    for (const LedgerRow& row : rows) {
        ledger.seconds += row.seconds;
        ledger.bytesIn = SaturatingSum(ledger.bytesIn, row.bytesIn);
        ledger.bytesOut = SaturatingSum(ledger.bytesOut, row.bytesOut);
        ledger.money += row.money;
    }
    // Never below nothing nor above what the month file says, whatever the ledger holds.
    rest.seconds = std::clamp<std::int64_t>(file.seconds - ledger.seconds, 0, file.seconds);
    rest.bytesIn = file.bytesIn - std::min(file.bytesIn, ledger.bytesIn);
    rest.bytesOut = file.bytesOut - std::min(file.bytesOut, ledger.bytesOut);
    const double money = file.money - std::max(0.0, ledger.money);
    // With 10.0 in the file and 3.5 in the ledger the rest is 6.5. No money in the file means no
    // rest.
    rest.money = money > 0 && file.money > 0 ? std::min(money, file.money) : 0.0;
    return rest;
}

namespace {

// Adds the use from before the ledger to the period's totals (it has no day of its own).
PeriodFigures WithBeforeLedger(PeriodFigures figures, const DayFigures& rest) {
    figures.seconds += rest.seconds;
    figures.bytesIn = SaturatingSum(figures.bytesIn, rest.bytesIn);
    figures.bytesOut = SaturatingSum(figures.bytesOut, rest.bytesOut);
    figures.money += rest.money;
    // The added rest changes the total, so the per-day and projected money are worked out again
    // from the elapsedDays SumPeriod set.
    figures.moneyPerDay = figures.money / figures.elapsedDays;
    figures.projectedMoney = figures.moneyPerDay * figures.daysInPeriod;
    return figures;
}

}  // namespace

PeriodBook::ReadUse PeriodBook::ReadDays(const BillingPeriod& period) {
    ReadUse use;
    // Month files span whole months, so rows outside the period are dropped here.
    const auto add = [&use, &period](const LedgerRow& row) {
        if (!period.Holds(row.date)) return;
        DayFigures& day = use.days[row.date];
        day.date = row.date;
        day.seconds += row.seconds;
        day.bytesIn = SaturatingSum(day.bytesIn, row.bytesIn);
        day.bytesOut = SaturatingSum(day.bytesOut, row.bytesOut);
        day.money += row.money;
    };
    const auto addHours = [&use, &period](const CalendarDay& date, const DayHours& hours) {
        if (!period.Holds(date)) return;
        DayHours& sum = use.hours[date];
        for (std::size_t h = 0; h < sum.size(); ++h) AddHour(sum[h], hours[h]);
    };
    // Adding a month's length to its first day gives the next month's first. For 15 Jan to 14 Feb
    // this visits 1 Jan and 1 Feb, then stops at 1 Mar.
    for (CalendarDay month{period.first.year, period.first.month, 1}; month <= period.last;
         month = AddDays(month, DaysInMonth(month.year, month.month))) {
        const LedgerMonth read = ReadLedgerMonth(
            LedgerFileFor(ledgerFolder_, month.year, month.month), LedgerRecords::kLeftOut);
        for (const LedgerRow& row : read.rows) add(row);
        for (const auto& [date, hours] : read.hours) addHours(date, hours);
    }
    // Use held back and not yet written joins what the files hold.
    if (heldBack_) {
        const HeldBackUse held = heldBack_();
        for (const LedgerRow& row : held.rows) add(row);
        for (const auto& [date, hours] : held.hours) addHours(date, hours);
    }
    return use;
}

std::uint64_t PeriodBook::FreeBytesOf(const CalendarDay& day, const DayHours& hours,
                                      const FreeHours& free) const {
    std::uint64_t bytes = 0;
    for (int h = 0; h < 24; ++h) {
        if (!free.Free(day, h)) continue;
        const HourFigures& hour = hours[static_cast<std::size_t>(h)];
        // Free hours count bytes both ways, in and out.
        bytes = SaturatingSum(bytes, SaturatingSum(hour.bytesIn, hour.bytesOut));
    }
    return bytes;
}

PeriodFigures PeriodBook::FiguresOfDay(const CalendarDay& day) {
    KESTROVA_UNDER_METER_LOCK("PeriodBook");
    const CalendarDay today = DayOf(clock_.Now());
    DayHours hours{};
    bool recorded = false;
    // Memory answers only when the loaded period holds the day under today's rule; otherwise the
    // day's month file and held-back use are read directly.
    if (current_ && current_->Holds(day) && currentRule_ == Rule()) {
        // The period in memory holds the ledger's files and what it holds back.
        if (const auto found = hours_.find(day); found != hours_.end()) {
            hours = found->second;
            recorded = true;
        }
    } else {
        const LedgerMonth month = ReadLedgerMonth(LedgerFileFor(ledgerFolder_, day.year, day.month),
                                                  LedgerRecords::kHoursAlone);
        if (const auto found = month.hours.find(day); found != month.hours.end()) {
            hours = found->second;
            recorded = true;
        }
        if (heldBack_) {
            const HeldBackUse held = heldBack_();
            if (const auto found = held.hours.find(day); found != held.hours.end()) {
                // Held-back hours are added on top of any hours the file gave.
                for (std::size_t h = 0; h < hours.size(); ++h) AddHour(hours[h], found->second[h]);
                recorded = true;
            }
        }
    }
    const FreeHours free = FreeHoursNow();
    DayFigures total{day};
    for (const HourFigures& hour : hours) {
        total.seconds += hour.seconds;
        total.bytesIn = SaturatingSum(total.bytesIn, hour.bytesIn);
        total.bytesOut = SaturatingSum(total.bytesOut, hour.bytesOut);
        total.money += hour.money;
    }
    total.freeBytes = FreeBytesOf(day, hours, free);
    const BillingPeriod one{day, day};
    PeriodFigures figures =
        SumPeriod(one, {total}, day == today ? std::optional<CalendarDay>(day) : std::nullopt);
    // A day still to come has no days gone and no average.
    if (today < day) {
        figures.elapsedDays = 0;
        figures.moneyPerDay = figures.projectedMoney = 0;
    }
    figures.recorded = recorded;
    figures.hours.assign(hours.begin(), hours.end());
    for (int h = 0; h < 24; ++h) figures.freeHours.push_back(free.Free(day, h));
    if (day == today) figures.hourNow = clock_.Now().hour;
    return figures;
}

PeriodFigures PeriodBook::Figures(int periodsBack) {
    KESTROVA_UNDER_METER_LOCK("PeriodBook");
    const CalendarDay today = DayOf(clock_.Now());
    const PeriodRule rule = Rule();
    BillingPeriod period = rule.Holding(today);
    // Zero or a negative count gives the period holding today; each step goes one period back
    // under the same rule.
    for (int i = 0; i < periodsBack; ++i) period = rule.Before(period);
    return FiguresOf(period, today);
}

CalendarDay PeriodBook::CurrentFirstDay() const {
    KESTROVA_UNDER_METER_LOCK("PeriodBook");
    return Rule().Holding(DayOf(clock_.Now())).first;
}

std::uint64_t PeriodBook::Changes() {
    KESTROVA_UNDER_METER_LOCK("PeriodBook");
    // changes_ goes up the first time it is called on a new day, so a watcher sees a change at
    // midnight even without new use.
    if (const CalendarDay today = DayOf(clock_.Now()); !(today == changesDay_)) {
        changesDay_ = today;
        ++changes_;
    }
    return changes_;
}

PeriodFigures PeriodBook::FiguresStartingIn(int year, int month) {
    KESTROVA_UNDER_METER_LOCK("PeriodBook");
    return FiguresOf(Rule().StartingIn(year, month), DayOf(clock_.Now()));
}

PeriodFigures PeriodBook::FiguresOf(const BillingPeriod& period, const CalendarDay& today) {
    // Periods not holding today never touch the loaded period or the cache.
    if (!period.Holds(today)) return PastOrToCome(period, today);
    const PeriodRule rule = Rule();
    if (!current_ || rule != currentRule_ || !(*current_ == period)) {
        currentRule_ = rule;
        LoadCurrent(period);
    }
    const FreeHours free = FreeHoursNow();
    // The cache is reused only for the same today and free hours; Add and LoadCurrent clear it
    // when use changes.
    if (made_ && made_->today == today && madeFree_ == free) return *made_;
    std::vector<DayFigures> all;
    for (CalendarDay day = period.first; day <= period.last; day = AddDays(day, 1)) {
        const auto found = days_.find(day);
        // Days without a record get empty figures, so `days` holds one entry for each day of the
        // period.
        all.push_back(found != days_.end() ? found->second : DayFigures{day});
        if (const auto hours = hours_.find(day); hours != hours_.end())
            all.back().freeBytes = FreeBytesOf(day, hours->second, free);
    }
    made_ = WithBeforeLedger(SumPeriod(period, std::move(all), today), beforeLedger_);
    made_->earlierRecords = currentEarlierRecords_;
    madeFree_ = free;
    return *made_;
}

PeriodFigures PeriodBook::PastOrToCome(const BillingPeriod& period, const CalendarDay& today) {
    std::vector<DayFigures> all;
    for (CalendarDay day = period.first; day <= period.last; day = AddDays(day, 1))
        all.push_back(DayFigures{day});
    PeriodFigures figures;
    // today lies before the period, so none of it has passed.
    if (today < period.first) {
        // Still to come: nothing recorded and no day gone.
        figures = SumPeriod(period, std::move(all), std::nullopt);
        figures.elapsedDays = 0;
        figures.moneyPerDay = figures.projectedMoney = 0;
        figures.recorded = false;
    } else if (const std::optional<CalendarDay> firstLedgerDay = FirstLedgerDay();
               !firstLedgerDay || period.last < *firstLedgerDay) {
        // Before the ledger began, month files stand for the period where they are; without
        // one, nothing of it was recorded.
        if (std::optional<PeriodFigures> months = BeforeLedgerMonths(period, Rule(), today)) {
            figures = std::move(*months);
        } else {
            figures = SumPeriod(period, std::move(all), std::nullopt);
            figures.recorded = false;
        }
    } else {
        // The period ends on or after the ledger's first day, so the ledger and the pre-ledger
        // rest cover it.
        const ReadUse read = ReadDays(period);
        const FreeHours free = FreeHoursNow();
        for (DayFigures& day : all) {
            if (const auto found = read.days.find(day.date); found != read.days.end())
                day = found->second;
            if (const auto hours = read.hours.find(day.date); hours != read.hours.end())
                day.freeBytes = FreeBytesOf(day.date, hours->second, free);
        }
        const DayFigures rest = BeforeLedger(period, today);
        figures = WithBeforeLedger(SumPeriod(period, std::move(all), std::nullopt), rest);
        // Figures are marked recorded if any ledger day or any pre-ledger use was found.
        figures.recorded = !read.days.empty() || rest.seconds > 0 || rest.bytesIn > 0 ||
                           rest.bytesOut > 0 || rest.money > 0;
    }
    // Unlike the loaded period, this scans the ledger and month-stats folders again on each call.
    figures.earlierRecords = EarlierRecords(period.first, Rule());
    return figures;
}

bool PeriodBook::EarlierRecords(const CalendarDay& first, const PeriodRule& rule) {
    // The earliest period with a record: the one holding the ledger's first day, or the one a
    // month file stands in before the ledger (BeforeLedgerMonths).
    if (const std::optional<CalendarDay> ledger = FirstLedgerDay();
        ledger && rule.Holding(*ledger).first < first)
        return true;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(MonthStatsFile::FolderFor(folders_), error)) {
        int month = 0, year = 0;
        char tail = 0;
        const std::string name = entry.path().filename().string();
        // sscanf also returns 2 when ".ini" does not follow the numbers. Comparing with the name
        // MonthKeyOf builds accepts only names in its exact form, and a third conversion catches
        // bytes after ".ini".
        if (std::sscanf(name.c_str(), "%d-%d.ini%c", &month, &year, &tail) != 2 || month < 1 ||
            month > 12 || year < 1 || name != MonthKeyOf(year, month) + ".ini")
            continue;
        const BillingPeriod standing =
            rule.IsMonthly() ? rule.StartingIn(year, month) : rule.Holding({year, month, 1});
        if (standing.first < first) return true;
    }
    return false;
}

std::optional<PeriodFigures> PeriodBook::BeforeLedgerMonths(const BillingPeriod& period,
                                                            const PeriodRule& rule,
                                                            const CalendarDay& today) {
    if (rule.IsMonthly()) {
        // Under a monthly rule, the file of the period's first month stands for the whole period.
        if (!MonthFileExists(period.first.year, period.first.month)) return std::nullopt;
        return FromMonthFile(period.first.year, period.first.month);
    }
    const std::optional<CalendarDay> ledger = FirstLedgerDay();
    std::optional<PeriodFigures> months;
    CalendarDay month{period.first.year, period.first.month, 1};
    // Only months whose first day falls inside the period count. For 15 Jan to 14 Apr these are
    // February, March and April.
    if (month < period.first) month = AddDays(month, DaysInMonth(month.year, month.month));
    for (; month <= period.last; month = AddDays(month, DaysInMonth(month.year, month.month))) {
        if (!MonthFileExists(month.year, month.month)) continue;
        PeriodFigures one = FromMonthFile(month.year, month.month);
        // The month the ledger began adds only its pre-ledger rest.
        if (ledger && ledger->year == month.year && ledger->month == month.month) {
            // The ledger's days of this month stand in their own periods.
            const DayFigures rest = BeforeLedger(period, today);
            one.seconds = rest.seconds;
            one.bytesIn = rest.bytesIn;
            one.bytesOut = rest.bytesOut;
            one.money = rest.money;
        }
        if (!months) {
            months = std::move(one);
            continue;
        }
        // The figures' span stretches to the end of the latest month found, which can differ from
        // the period's own end.
        months->last = one.last;
        months->seconds += one.seconds;
        months->bytesIn = SaturatingSum(months->bytesIn, one.bytesIn);
        months->bytesOut = SaturatingSum(months->bytesOut, one.bytesOut);
        months->money += one.money;
    }
    if (months) {
        // Days are counted over the months found, all of them gone, so the projection is simply
        // what was spent.
        months->daysInPeriod = DaysBetween(months->first, months->last) + 1;
        months->elapsedDays = months->daysInPeriod;
        months->moneyPerDay = months->money / months->daysInPeriod;
        months->projectedMoney = months->money;
    }
    return months;
}

bool PeriodBook::MonthFileExists(int year, int month) const {
    std::error_code error;
    return std::filesystem::is_regular_file(
        MonthStatsFile::PathFor(folders_, MonthKeyOf(year, month)), error);
}

std::optional<CalendarDay> PeriodBook::FirstLedgerDay() {
    // Only a found day is cached, so while the ledger is empty every call reads the folder again.
    if (firstLedgerDay_) return firstLedgerDay_;
    for (const auto& [year, month] : LedgerMonths(ledgerFolder_)) {
        const std::optional<CalendarDay> first =
            EarliestLedgerDay(LedgerFileFor(ledgerFolder_, year, month));
        // The first month in LedgerMonths' order whose file yields a day decides.
        if (first) return firstLedgerDay_ = first;
    }
    return std::nullopt;
}

PeriodFigures PeriodBook::FromMonthFile(int year, int month) const {
    const BillingPeriod whole{{year, month, 1}, {year, month, DaysInMonth(year, month)}};
    PeriodFigures figures = SumPeriod(whole, {}, std::nullopt);
    std::error_code error;
    const auto path = MonthStatsFile::PathFor(folders_, MonthKeyOf(year, month));
    // Without the file the figures span the month with no use.
    if (!std::filesystem::exists(path, error)) return figures;
    const MonthStatsFile file(path);
    // Negative seconds are read as none, and a missing cost as zero money.
    figures.seconds = std::max(0, file.Seconds());
    figures.bytesIn = file.TrafficIn();
    figures.bytesOut = file.TrafficOut();
    figures.money = file.Cost().value_or(0);
    figures.moneyPerDay = figures.money / figures.daysInPeriod;
    figures.projectedMoney = figures.money;
    return figures;
}

PeriodFigures SumPeriod(const BillingPeriod& period, std::vector<DayFigures> days,
                        std::optional<CalendarDay> today) {
    PeriodFigures figures;
    figures.first = period.first;
    figures.last = period.last;
    figures.daysInPeriod = period.Days();
    // For a period of 1–31 January with today the 10th, elapsedDays is 10 and the projection is
    // the daily average times 31. Without today every day counts as gone.
    figures.elapsedDays = today ? DaysBetween(period.first, *today) + 1 : figures.daysInPeriod;
    figures.today = today;
    for (const DayFigures& day : days) {
        figures.seconds += day.seconds;
        figures.bytesIn = SaturatingSum(figures.bytesIn, day.bytesIn);
        figures.bytesOut = SaturatingSum(figures.bytesOut, day.bytesOut);
        figures.money += day.money;
        figures.freeBytes = SaturatingSum(figures.freeBytes, day.freeBytes);
    }
    figures.days = std::move(days);
    figures.moneyPerDay = figures.money / figures.elapsedDays;
    figures.projectedMoney = figures.moneyPerDay * figures.daysInPeriod;
    return figures;
}

}  // namespace kestrova
