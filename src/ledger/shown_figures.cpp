#include "ledger/shown_figures.h"

#include <mutex>

#include "ledger/period_book.h"
#include "ledger/period_report.h"
#include "meter/meter.h"

namespace kestrova {

std::string HintText(const TickPicture& picture, char separator, const std::string& unit,
                     const std::string& budgetLines) {
    std::string text = picture.meterLines;
    if (picture.period) text += "\r\r" + ProjectionLine(*picture.period, separator, unit);
    return text + budgetLines;
}

ShownFigures::ShownFigures(const Meter& meter, PeriodBook* periods, MeterLock& lock)
    : meter_(meter), periods_(periods), lock_(lock) {}

TickPicture ShownFigures::Made() {
    TickPicture picture;
    const std::lock_guard hold(lock_);
    picture.meterLines = meter_.View().statText;
    if (periods_ != nullptr) picture.period = periods_->Figures(0);
    picture.online = meter_.TrayAnimating();
    return picture;
}

void ShownFigures::Ticked() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    inTick_ = true;
    ticked_.reset();
}

void ShownFigures::Shown() {
    inTick_ = false;
    ticked_.reset();
}

TickPicture ShownFigures::Picture() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    if (!inTick_) return Made();
    if (!ticked_) ticked_ = Made();
    return *ticked_;
}

bool ShownFigures::Online() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    if (ticked_) return ticked_->online;
    const std::lock_guard hold(lock_);
    return meter_.TrayAnimating();
}

PeriodFigures ShownFigures::Period(int periodsBack) {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    if (periodsBack == 0 && inTick_ && periods_ != nullptr) return *Picture().period;
    const std::lock_guard hold(lock_);
    return periods_ != nullptr ? periods_->Figures(periodsBack) : PeriodFigures{};
}

PeriodFigures ShownFigures::Day(const CalendarDay& day) {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    const std::lock_guard hold(lock_);
    return periods_ != nullptr ? periods_->FiguresOfDay(day) : PeriodFigures{};
}

CalendarDay ShownFigures::PeriodFirst() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    if (ticked_ && ticked_->period) return ticked_->period->first;
    const std::lock_guard hold(lock_);
    return periods_ != nullptr ? periods_->CurrentFirstDay() : CalendarDay{};
}

std::string ShownFigures::MeteredLinkName() {
    KESTROVA_WINDOW_THREAD_ONLY("ShownFigures");
    const std::lock_guard hold(lock_);
    return meter_.MeteredLinkName();
}

}  // namespace kestrova
