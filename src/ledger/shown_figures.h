#pragma once

#include <optional>
#include <string>

#include "base/meter_lock.h"
#include "base/period_figures.h"
#include "meter/meter_view.h"

namespace kestrova {

class Meter;
class PeriodBook;

// The hint's text of the tray and the floating window: the meter's lines, the period's
// projection (none without a period book), then `budgetLines` (the budget's own, as of its last
// tick).
std::string HintText(const MeterView& view, const std::optional<PeriodFigures>& period,
                     char separator, const std::string& unit, const std::string& budgetLines);

// The one reader, for the windows, of what the tick shows: the meter's view, the billing period
// holding today and whether the link is up. The main window, the tray, the floating window, the
// budget and the history read them here and nowhere else; each read takes the meter lock for
// the moment it copies out.
// Within a tick handed to the windows (Ticked() to Shown()) each part is copied once, when
// first asked, and every reader gets that one picture of the tick; a tick whose readers ask
// nothing (out of sight, the budget at rest, no hint, no history) copies nothing. Outside a
// tick each read copies afresh, as a tooltip or a window opened between ticks shows this moment.
// Threads: window thread only. It takes the meter lock itself and copies under it; the tick
// thread never calls it (a tick reaches the window thread by MainController's queued call,
// whose AfterTick opens and closes the tick here).
class ShownFigures {
public:
    // `periods` may be null (no ledger: no period figures).
    ShownFigures(const Meter& meter, PeriodBook* periods, MeterLock& lock);
    ShownFigures(const ShownFigures&) = delete;
    ShownFigures& operator=(const ShownFigures&) = delete;

    // A tick reached the windows: one picture for all of them until Shown().
    void Ticked();
    // The tick's readers are done.
    void Shown();

    const MeterView& View();
    // The period holding today; none without a period book.
    std::optional<PeriodFigures> CurrentPeriod();
    bool Online();

    // Read when asked: 0 the period holding today (the tick's), 1 the one before, ...
    PeriodFigures Period(int periodsBack);
    PeriodFigures Day(const CalendarDay& day);
    CalendarDay PeriodFirst();
    // The name of the paid link, for ending it.
    std::string MeteredLinkName();

private:
    const Meter& meter_;
    PeriodBook* periods_;
    MeterLock& lock_;
    // The tick's picture, each part copied at its first read.
    bool inTick_ = false;
    std::optional<MeterView> view_;
    std::optional<PeriodFigures> period_;
    std::optional<bool> online_;
};

}  // namespace kestrova
