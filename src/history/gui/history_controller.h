#pragma once

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "base/period_figures.h"
#include "gui/command.h"

namespace kestrova {

class THistory;
struct ProgramFlags;

// The spending history's command of the main window and the tray menu.
struct HistoryCommands {
    Command history;  // the history window, on the period holding today
};

// The spending history: opens its window on the period holding today and pages it back and
// forth through the periods `source` gives (0: the period holding today, 1: the one before,
// ...), back to the first period with a record. Sums carry the money unit of `flags` as it is at
// each showing. A click on a day's bar, or "Сутки" (today), shows that day by its hours from
// `daySource`, paged day by day, until "Сутки" is clicked again. The window is made by the command
// and let go when it is closed: a program in the tray all day holds none.
// Threads: window thread only.
class HistoryController {
public:
    using Source = std::function<PeriodFigures(int periodsBack)>;
    // One day with its hours.
    using DaySource = std::function<PeriodFigures(const CalendarDay& day)>;
    // Paging back stops, at the latest, at the first period that begins in this year.
    static constexpr int kOldestYear = 2000;

    HistoryController(HistoryCommands& commands, const ProgramFlags& flags, char decimal,
                      std::string thousands, Source source, DaySource daySource = {});
    ~HistoryController();
    HistoryController(const HistoryController&) = delete;
    HistoryController& operator=(const HistoryController&) = delete;

    // The lines that adjust a period's totals (the operator's figure), shown under them.
    using AdjustmentSource = std::function<std::string(const PeriodFigures& period)>;
    void SetAdjustments(AdjustmentSource adjustments) { adjustments_ = std::move(adjustments); }

    void HistoryClick();
    // A metering tick ran: an open window on today's period shows it anew.
    void MeterTicked();
    // Whether MeterTicked would show anything: the current period in an open window.
    bool FollowsTicks() const;

    void PrevButClick();
    void NextButClick();
    // A click on bar `index` of the period's chart: that day by its hours.
    void DayBarClick(int index);
    // "Сутки": today by its hours, or back to the period.
    void DayButClick();
    // The day shown by its hours; none while a period is.
    const std::optional<CalendarDay>& Day() const { return day_; }
    int PeriodsBack() const { return periodsBack_; }
    // The open window; null while none is.
    THistory* Window() const;

private:
    void Show();

    const ProgramFlags& flags_;
    char decimal_;
    std::string thousands_;
    Source source_;
    DaySource daySource_;
    AdjustmentSource adjustments_;
    std::optional<CalendarDay> day_;
    bool dayIsToday_ = false;
    bool dayIsPast_ = false;
    QPointer<THistory> window_;
    int periodsBack_ = 0;
};

}  // namespace kestrova
