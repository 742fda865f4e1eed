#pragma once

#include <optional>
#include <string>

#include "base/meter_lock.h"
#include "base/period_figures.h"
#include "ledger/calendar.h"

namespace kestrova {

class Meter;
class PeriodBook;

// What the windows show of one tick: the meter's lines, the billing period holding today and
// whether the link is up, copied together under the meter lock so that the tray, the floating
// window, the budget and the history show the same second.
struct TickPicture {
    std::string meterLines;               // the meter's lines for the hint, '\r' between them
    std::optional<PeriodFigures> period;  // none without a period book
    bool online = false;                  // the tray's icon turns
};

// The hint's text of the tray and the floating window: the meter's lines, the period's
// projection, then `budgetLines` (the budget's own, as of its last tick).
std::string HintText(const TickPicture& picture, char separator, const std::string& unit,
                     const std::string& budgetLines);

// The one reader of what the tick owns for the windows: each call takes the meter lock for the
// moment it copies out. Within a tick handed to the windows (Ticked() to Shown()) the picture is
// made once, when first asked, and every reader gets that one; outside a tick each Picture() is
// made afresh, as a tooltip or a window opened between ticks shows this moment. A tick whose
// readers ask nothing (the budget at rest, no hint, no history) makes none.
// Threads: window thread only; it takes the meter lock itself and copies out under it. The
// tick thread never calls it: the tick reaches the window thread by MainController's queued
// call, whose handler opens and closes the tick here.
class ShownFigures {
public:
    // `periods` may be null (no ledger: no period figures).
    ShownFigures(const Meter& meter, PeriodBook* periods, MeterLock& lock);

    // A tick reached the windows: one picture for all of them until Shown().
    void Ticked();
    // The tick's readers are done.
    void Shown();
    // The picture of this tick, or else of this moment.
    TickPicture Picture();
    bool Online();

    // Read when asked, beside the picture: 0 the period holding today, 1 the one before, ...
    PeriodFigures Period(int periodsBack);
    PeriodFigures Day(const CalendarDay& day);
    CalendarDay PeriodFirst();
    // The name of the paid link, for ending it.
    std::string MeteredLinkName();

private:
    TickPicture Made();

    const Meter& meter_;
    PeriodBook* periods_;
    MeterLock& lock_;
    bool inTick_ = false;
    std::optional<TickPicture> ticked_;  // made at the tick's first read
};

}  // namespace kestrova
