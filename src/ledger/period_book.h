#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "base/period_figures.h"
#include "base/program_folders.h"
#include "ledger/billing_period.h"
#include "ledger/ledger_file.h"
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
    // `startDay` gives the period's start day as the settings hold it now.
    PeriodBook(const ProgramFolders& folders, const Clock& clock, std::function<int()> startDay);

    // What the ledger holds back in memory, added to what is read from its files.
    void HeldBackBy(std::function<HeldBackUse()> heldBack) { heldBack_ = std::move(heldBack); }

    // The free hours as the settings hold them now (none unless set).
    void FreeHoursFrom(std::function<FreeHours()> freeHours) { freeHours_ = std::move(freeHours); }

    // One counted second or a charge on `day`, in `hour` of it.
    void Add(const CalendarDay& day, int hour, std::int64_t seconds, std::uint64_t bytesIn,
             std::uint64_t bytesOut, double money);

    // 0: the period holding today; 1: the one before it; and so on.
    PeriodFigures Figures(int periodsBack);
    // The period that begins in that calendar month.
    PeriodFigures FiguresStartingIn(int year, int month);
    // One day with its 24 hours, its totals the sum of its hours: a day of the period in memory
    // from memory (the history window shows today's every tick), any other from its month file
    // and what the ledger holds back.
    PeriodFigures FiguresOfDay(const CalendarDay& day);
    // The first day of the period holding today: Figures(0).first without reckoning figures.
    CalendarDay CurrentFirstDay() const;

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
    FreeHours FreeHoursNow() const { return freeHours_ ? freeHours_() : FreeHours{}; }
    // `inProgress`: a second the month file holds already and the ledger not yet.
    void LoadCurrent(const BillingPeriod& period, const DayFigures& inProgress = {});
    std::optional<CalendarDay> FirstLedgerDay();
    DayFigures BeforeLedger(const BillingPeriod& period, const CalendarDay& today);
    PeriodFigures PastOrToCome(const BillingPeriod& period, const CalendarDay& today);
    // Whether a period before the one beginning on `first` holds a record.
    bool EarlierRecords(const CalendarDay& first, int startDay);
    bool MonthFileExists(int year, int month) const;

    ProgramFolders folders_;
    std::filesystem::path ledgerFolder_;
    const Clock& clock_;
    std::function<int()> startDay_;
    std::function<HeldBackUse()> heldBack_;
    std::function<FreeHours()> freeHours_;
    // The period in memory and its days with use.
    std::optional<BillingPeriod> current_;
    int currentStartDay_ = 1;
    std::map<CalendarDay, DayFigures> days_;
    std::map<CalendarDay, DayHours> hours_;  // the same days by their hours
    DayFigures beforeLedger_;                // the current period's use from before the ledger
    bool currentEarlierRecords_ = false;
    // The current period's figures as last made: the tray hint asks every second.
    std::optional<PeriodFigures> made_;
    FreeHours madeFree_;  // the free hours made_ was made with
    // The ledger's first day once found: it never moves later.
    std::optional<CalendarDay> firstLedgerDay_;
};

// Fills in the totals, the elapsed days and the projection from `days` (every day of the
// period); `today` set when the period holds it.
PeriodFigures SumPeriod(const BillingPeriod& period, std::vector<DayFigures> days,
                        std::optional<CalendarDay> today);

}  // namespace kestrova
