#include "history/gui/history_controller.h"

#include <QCoreApplication>
#include <QPushButton>
#include <exception>

#include "base/program_flags.h"
#include "base/thread_check.h"
#include "gui/bring_to_front.h"
#include "history/gui/history.h"

namespace kestrova {

HistoryController::HistoryController(HistoryCommands& commands, const ProgramFlags& flags,
                                     char decimal, std::string thousands, Source source)
    : flags_(flags),
      decimal_(decimal),
      thousands_(std::move(thousands)),
      source_(std::move(source)) {
    QObject::connect(&commands.history, &Command::run, [this] { HistoryClick(); });
}

HistoryController::~HistoryController() {
    delete window_.data();
}

THistory* HistoryController::Window() const {
    return window_;
}

void HistoryController::HistoryClick() {
    if (window_ == nullptr) {
        window_ = new THistory;
        QObject::connect(window_->PrevBut(), &QPushButton::clicked, window_,
                         [this] { PrevButClick(); });
        QObject::connect(window_->NextBut(), &QPushButton::clicked, window_,
                         [this] { NextButClick(); });
        // Closed by its button, its frame or Escape.
        QObject::connect(window_, &QDialog::finished, window_, &QObject::deleteLater);
    }
    periodsBack_ = 0;
    Show();
    BringToFront(window_);
}

void HistoryController::MeterTicked() {
    KESTROVA_WINDOW_THREAD_ONLY("HistoryController");
    if (FollowsTicks()) Show();
}

bool HistoryController::FollowsTicks() const {
    KESTROVA_WINDOW_THREAD_ONLY("HistoryController");
    return periodsBack_ == 0 && window_ != nullptr && window_->isVisible();
}

void HistoryController::PrevButClick() {
    if (window_ == nullptr || !window_->PrevBut()->isEnabled()) return;
    ++periodsBack_;
    Show();
}

void HistoryController::NextButClick() {
    if (window_ == nullptr || periodsBack_ == 0) return;
    --periodsBack_;
    Show();
}

void HistoryController::Show() {
    const HistoryFormat format{decimal_, thousands_, flags_.unit};
    const bool forward = periodsBack_ > 0;
    try {
        const PeriodFigures period = source_(periodsBack_);
        window_->ShowPeriod(period, format,
                            period.earlierRecords && period.first.year > kOldestYear, forward);
    } catch (const std::exception& error) {
        // The figures could not be read: say so in the window, and let the user page on.
        window_->ShowProblem(
            QCoreApplication::translate("History", "Не удалось прочитать историю расходов: %1")
                .arg(QString::fromUtf8(error.what())),
            true, forward);
    }
}

}  // namespace kestrova
