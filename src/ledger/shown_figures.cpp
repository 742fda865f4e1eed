/*
 * Hands the window thread what a tick shows, each part copied from the Meter or the PeriodBook
 * under the meter lock. Ticked() clears the held copies and opens a tick; until Shown() closes it,
 * View, CurrentPeriod and Online keep the first copy each makes and give it to every later reader.
 * Outside a tick the same calls copy afresh, and earlier periods, single days and the link name
 * are read fresh every time.
 */
#include "ledger/shown_figures.h"

#include <mutex>

#include "ledger/period_book.h"
#include "ledger/period_report.h"
#include "meter/meter.h"

namespace kestrova {

std::string HintText(const MeterView& view, const std::optional<PeriodFigures>& period,
                     char separator, const std::string& unit, const std::string& budgetLines) {
    std::string text = view.statText;
    // The projection follows the meter's lines after "\r\r", and the budget's lines are added as
    // given.
    if (period) text += "\r\r" + ProjectionLine(*period, separator, unit);
    return text + budgetLines;
}

ShownFigures::ShownFigures(const Meter& meter, PeriodBook* periods, MeterLock& lock)
    : meter_(meter), periods_(periods), lock_(lock) {}

void ShownFigures::Ticked() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    inTick_ = true;
    // Dropped so that no reader in this tick sees the previous tick's copies.
    view_.reset();
    period_.reset();
    online_.reset();
}

void ShownFigures::Shown() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    inTick_ = false;
}

const MeterView& ShownFigures::View() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    // The returned reference points at the held copy, which the next read outside a tick or the
    // next Ticked() replaces.
    if (!inTick_ || !view_) {
        const std::lock_guard hold(lock_);
        view_ = meter_.View();
    }
    return *view_;
}

std::optional<PeriodFigures> ShownFigures::CurrentPeriod() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    if (periods_ == nullptr) return std::nullopt;
    if (inTick_ && period_) return period_;
    const std::lock_guard hold(lock_);
    PeriodFigures figures = periods_->Figures(0);
    if (inTick_) period_ = figures;
    return figures;
}

bool ShownFigures::Online() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    if (inTick_ && online_) return *online_;
    const std::lock_guard hold(lock_);
    const bool online = meter_.TrayAnimating();
    if (inTick_) online_ = online;
    return online;
}

PeriodFigures ShownFigures::Period(int periodsBack) {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    if (periods_ == nullptr) return {};
    // Period 0 goes through CurrentPeriod to share the tick's copy; with a book present it always
    // returns a value, so the dereference holds.
    if (periodsBack == 0) return *CurrentPeriod();
    const std::lock_guard hold(lock_);
    return periods_->Figures(periodsBack);
}

PeriodFigures ShownFigures::Day(const CalendarDay& day) {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    if (periods_ == nullptr) return {};
    const std::lock_guard hold(lock_);
    return periods_->FiguresOfDay(day);
}

CalendarDay ShownFigures::PeriodFirst() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    if (periods_ == nullptr) return {};
    // Reuses the tick's period when one is already copied; otherwise CurrentFirstDay gives the
    // first day without reckoning the figures.
    if (inTick_ && period_) return period_->first;
    const std::lock_guard hold(lock_);
    return periods_->CurrentFirstDay();
}

std::string ShownFigures::MeteredLinkName() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    const std::lock_guard hold(lock_);
    return meter_.MeteredLinkName();
}

}  // namespace kestrova
