#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "base/period_figures.h"
#include "base/program_folders.h"
#include "ledger/billing_period.h"
#include "ledger/ledger_file.h"
#include "ledger/period_rule.h"
#include "meter/clock.h"
#include "rates/free_hours.h"

namespace kestrova {

// The billing periods' figures. The period holding today is kept in memory and brought up to
// date by Add() each counted second; earlier periods are read from the ledger when asked for,
// and a calendar month from before the ledger from its month file. Reading never writes: what
// the ledger holds back is added from its memory.
// Threads: under the meter lock (base/meter_lock.h), on either thread.
class PeriodBook {
public:
    // `rule` gives the periods' rule as the settings hold it now, asked at each use.
    PeriodBook(const ProgramFolders& folders, const Clock& clock, std::function<PeriodRule()> rule);
    // The periods' rule as parsed once; RuleIs hands the book the next.
    PeriodBook(const ProgramFolders& folders, const Clock& clock, const PeriodRule& rule);
    // The monthly rule of the start day `startDay` gives.
    PeriodBook(const ProgramFolders& folders, const Clock& clock, std::function<int()> startDay);

    // What the ledger holds back in memory, added to what is read from its files.
    void HeldBackBy(std::function<HeldBackUse()> heldBack) { heldBack_ = std::move(heldBack); }

    // The free hours as the settings hold them now (none unless set), asked at each use.
    void FreeHoursFrom(std::function<FreeHours()> freeHours) { freeHours_ = std::move(freeHours); }

    // The rule and the free hours as parsed where the settings' change is told: the program
    // parses them once per change, not at every tick. Each replaces what gave it before.
    void RuleIs(const PeriodRule& rule);
    void FreeHoursAre(FreeHours freeHours);

    // One counted second or a charge on `day`, in `hour` of it.
    void Add(const CalendarDay& day, int hour, std::int64_t seconds, std::uint64_t bytesIn,
             std::uint64_t bytesOut, double money);

    // 0: the period holding today; 1: the one before it; and so on.
    PeriodFigures Figures(int periodsBack);
    // The period that begins in that calendar month (PeriodRule::StartingIn).
    PeriodFigures FiguresStartingIn(int year, int month);
    // One day with its 24 hours, its totals the sum of its hours: a day of the period in memory
    // from memory (the history window shows today's every tick), any other from its month file
    // and what the ledger holds back.
    PeriodFigures FiguresOfDay(const CalendarDay& day);
    // The first day of the period holding today: Figures(0).first without reckoning figures.
    CalendarDay CurrentFirstDay() const;
    // Grows whenever Figures(0) may have changed: each Add, each period read anew, each new day
    // (the elapsed days and the projection move). Cheap: what publishes the figures compares it
    // with the count it last saw instead of reckoning them.
    std::uint64_t Changes();

private:
    PeriodFigures FiguresOf(const BillingPeriod& period, const CalendarDay& today);
    PeriodFigures FromMonthFile(int year, int month) const;
    struct ReadUse {
        std::map<CalendarDay, DayFigures> days;
        std::map<CalendarDay, DayHours> hours;
    };
    ReadUse ReadDays(const BillingPeriod& period);
    // The day's bytes in its free hours.
    std::uint64_t FreeBytesOf(const CalendarDay& day, const DayHours& hours,
                              const FreeHours& free) const;
    FreeHours FreeHoursNow() const { return freeHours_ ? freeHours_() : givenFree_; }
    PeriodRule Rule() const { return rule_ ? rule_() : givenRule_; }
    // `inProgress`: a second the month file holds already and the ledger not yet.
    void LoadCurrent(const BillingPeriod& period, const DayFigures& inProgress = {});
    std::optional<CalendarDay> FirstLedgerDay();
    DayFigures BeforeLedger(const BillingPeriod& period, const CalendarDay& today);
    PeriodFigures PastOrToCome(const BillingPeriod& period, const CalendarDay& today);
    // Whether a period before the one beginning on `first` holds a record.
    bool EarlierRecords(const CalendarDay& first, const PeriodRule& rule);
    // What a period from before the ledger shows, as one whole-month row: for the monthly rule
    // the month file of its first day's month; for periods of days, the month files of every
    // month whose first day it holds (so that each month stands in one period), the ledger's
    // first month only with its use from before the ledger. Nothing without such a file.
    std::optional<PeriodFigures> BeforeLedgerMonths(const BillingPeriod& period,
                                                    const PeriodRule& rule,
                                                    const CalendarDay& today);
    bool MonthFileExists(int year, int month) const;

    ProgramFolders folders_;
    std::filesystem::path ledgerFolder_;
    const Clock& clock_;
    std::function<PeriodRule()> rule_;
    std::function<HeldBackUse()> heldBack_;
    std::function<FreeHours()> freeHours_;
    PeriodRule givenRule_;  // without rule_
    FreeHours givenFree_;   // without freeHours_
    // The period in memory and its days with use.
    std::optional<BillingPeriod> current_;
    PeriodRule currentRule_;
    std::map<CalendarDay, DayFigures> days_;
    std::map<CalendarDay, DayHours> hours_;  // the same days by their hours
    DayFigures beforeLedger_;                // the current period's use from before the ledger
    bool currentEarlierRecords_ = false;
    // The current period's figures as last made: the tray hint asks every second.
    std::optional<PeriodFigures> made_;
    FreeHours madeFree_;  // the free hours made_ was made with
    std::uint64_t changes_ = 0;
    CalendarDay changesDay_;  // the day Changes() last saw
    // The ledger's first day once found: it never moves later.
    std::optional<CalendarDay> firstLedgerDay_;
};

// Fills in the totals, the elapsed days and the projection from `days` (every day of the
// period); `today` set when the period holds it.
PeriodFigures SumPeriod(const BillingPeriod& period, std::vector<DayFigures> days,
                        std::optional<CalendarDay> today);

}  // namespace kestrova
