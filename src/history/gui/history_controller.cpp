/*
 * Ties the history command to a history window that is made on the first click and deletes itself
 * when closed. Its buttons and chart bars change one of two positions, periodsBack_ for whole
 * periods or day_ for one day by its hours. A set day_ takes precedence over periodsBack_. Each
 * change ends in Show, which asks source_ or daySource_ for figures and passes them to the window.
 * window_ is a QPointer, so it reads null once the window is gone, and the click handlers check it
 * before use. MeterTicked redraws only while today's period or today's day is on show.
 */
#include "history/gui/history_controller.h"

#include <QCoreApplication>
#include <QPushButton>
#include <chrono>
#include <exception>

#include "base/program_flags.h"
#include "base/thread_check.h"
#include "gui/bring_to_front.h"
#include "history/gui/day_chart.h"
#include "history/gui/history.h"

namespace kestrova {

namespace {

// Goes through std::chrono days and back, so month and year ends roll over: 2026-03-01 with -1
// gives 2026-02-28.
CalendarDay AddDays(const CalendarDay& day, int days) {
    using namespace std::chrono;
    const sys_days moved =
        sys_days(year_month_day(year(day.year), month(static_cast<unsigned>(day.month)),
                                std::chrono::day(static_cast<unsigned>(day.day)))) +
        std::chrono::days(days);
    const year_month_day date(moved);
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

}  // namespace

HistoryController::HistoryController(HistoryCommands& commands, const ProgramFlags& flags,
                                     char decimal, std::string thousands, Source source,
                                     DaySource daySource)
    : flags_(flags),
      decimal_(decimal),
      thousands_(std::move(thousands)),
      source_(std::move(source)),
      daySource_(std::move(daySource)) {
    QObject::connect(&commands.history, &Command::run, [this] { HistoryClick(); });
}

HistoryController::~HistoryController() {
    // Deletes a window that is still open; once the window has deleted itself, data() is null and
    // deleting it does nothing.
    delete window_.data();
}

THistory* HistoryController::Window() const {
    return window_;
}

void HistoryController::HistoryClick() {
    if (window_ == nullptr) {
        window_ = new THistory;
        // The window is the context of each connection, so the connections go away with it.
        QObject::connect(window_->PrevBut(), &QPushButton::clicked, window_,
                         [this] { PrevButClick(); });
        QObject::connect(window_->NextBut(), &QPushButton::clicked, window_,
                         [this] { NextButClick(); });
        QObject::connect(window_->Chart(), &DayChart::DayClicked, window_,
                         [this](int index) { DayBarClick(index); });
        QObject::connect(window_->DayBut(), &QPushButton::clicked, window_,
                         [this] { DayButClick(); });
        // Without a day source, day views cannot be read, so the day button is hidden.
        window_->DayBut()->setVisible(static_cast<bool>(daySource_));
        // Closed by its button, its frame or Escape.
        QObject::connect(window_, &QDialog::finished, window_, &QObject::deleteLater);
    }
    // Each run of the command starts again on today's period in period view, whatever was shown
    // before.
    periodsBack_ = 0;
    day_.reset();
    Show();
    BringToFront(window_);
}

void HistoryController::MeterTicked() {
    KESTROVA_WINDOW_THREAD_ONLY("HistoryController");
    if (FollowsTicks()) Show();
}

bool HistoryController::FollowsTicks() const {
    KESTROVA_WINDOW_THREAD_ONLY("HistoryController");
    // In day view it follows ticks while the day is today; in period view it follows them while
    // the period is today's (0 back).
    return (day_ ? dayIsToday_ : periodsBack_ == 0) && window_ != nullptr && window_->isVisible();
}

void HistoryController::PrevButClick() {
    // The button's enabled state, as the last Show left it, decides whether paging back is
    // allowed.
    if (window_ == nullptr || !window_->PrevBut()->isEnabled()) return;
    if (day_) {
        day_ = AddDays(*day_, -1);
        Show();
        return;
    }
    ++periodsBack_;
    Show();
}

void HistoryController::NextButClick() {
    if (day_) {
        // Forward in day view only from a day that is already past, so it never passes today.
        if (window_ == nullptr || !dayIsPast_) return;
        day_ = AddDays(*day_, 1);
        Show();
        return;
    }
    // Period view never pages past today's period, which is periodsBack_ 0.
    if (window_ == nullptr || periodsBack_ == 0) return;
    --periodsBack_;
    Show();
}

void HistoryController::DayBarClick(int index) {
    if (window_ == nullptr || !daySource_ || day_) return;
    // The figures the window last showed, so `index` matches the bars on screen.
    const std::vector<DayFigures>& days = window_->Period().days;
    if (index < 0 || index >= static_cast<int>(days.size())) return;
    day_ = days[static_cast<std::size_t>(index)].date;
    Show();
}

void HistoryController::DayButClick() {
    if (window_ == nullptr || !daySource_) return;
    if (day_) {
        day_.reset();
    } else {
        const PeriodFigures& period = window_->Period();
        // Today in the period holding it; the period's last day in one that has ended.
        if (period.days.empty()) return;
        // Never set earlier than the period's first day.
        day_ = period.today.value_or(period.last);
        if (period.first > day_) day_ = period.first;
    }
    Show();
}

void HistoryController::Show() {
    const HistoryFormat format{decimal_, thousands_, flags_.unit};
    if (day_) {
        try {
            const PeriodFigures day = daySource_(*day_);
            // Kept for FollowsTicks and NextButClick: today has `today` set, and a past day is one
            // that is not today and has begun (elapsedDays > 0).
            dayIsToday_ = day.today.has_value();
            dayIsPast_ = !day.today && day.elapsedDays > 0;
            // Back stays possible while the year is after kOldestYear, and forward only from a
            // past day.
            window_->ShowPeriod(day, format, day_->year > kOldestYear, dayIsPast_);
            // Adjustment lines belong to a period's totals, so a day view clears them.
            window_->ShowAdjustment({});
        } catch (const std::exception& error) {
            // In day view, a read error leaves no way forward.
            window_->ShowProblem(
                QCoreApplication::translate("History", "Не удалось прочитать историю расходов: %1")
                    .arg(QString::fromUtf8(error.what())),
                true, false);
        }
        return;
    }
    // Forward is possible whenever a later period exists, so it is worked out before the read and
    // holds even when the read fails.
    const bool forward = periodsBack_ > 0;
    try {
        const PeriodFigures period = source_(periodsBack_);
        window_->ShowPeriod(period, format,
                            period.earlierRecords && period.first.year > kOldestYear, forward);
        // The adjustment text is trimmed, so text that is only whitespace clears the line.
        window_->ShowAdjustment(
            adjustments_ ? QString::fromStdString(adjustments_(period)).trimmed() : QString());
    } catch (const std::exception& error) {
        // The figures could not be read: say so in the window, and let the user page on.
        window_->ShowProblem(
            QCoreApplication::translate("History", "Не удалось прочитать историю расходов: %1")
                .arg(QString::fromUtf8(error.what())),
            true, forward);
    }
}

}  // namespace kestrova
