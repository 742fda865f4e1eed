/*
 * Connects the budget watch to the main window. The constructor reads the limits, reads them again
 * after each settings change, wires the two buttons and fills the money-left label. On each meter
 * tick that is not at rest, MeterTicked passes the period's figures to the watch, turns the
 * notices it returns into alerts or hang-ups, reports the watch's messages, rebuilds the allowance
 * lines and refreshes the label. An alert goes to the desktop notifications first; their fallback
 * tries the tray balloon and then the alert window. Each button opens at most one dialog at a
 * time, and an accepted dialog's entry is applied to the watch.
 */
#include "budget/gui/budget_controller.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "base/number_format.h"
#include "base/thread_check.h"
#include "budget/gui/alert_window.h"
#include "budget/gui/balance.h"

namespace kestrova {

// watch_ is built from ports_.stateFile after ports_ has been moved in, which relies on ports_
// being declared before watch_.
BudgetController::BudgetController(QLabel& moneyLeft, QPushButton& balance,
                                   QPushButton& operatorFigure, BudgetPorts ports)
    : moneyLeft_(moneyLeft), ports_(std::move(ports)), watch_(ports_.stateFile) {
    ReadLimits();
    // The subscription is kept in a member, so the limits are read again on settings changes for
    // as long as the controller exists.
    settingsChanged_ = ports_.settings.Listen([this] { ReadLimits(); });
    connect(&balance, &QPushButton::clicked, this, &BudgetController::BalanceClick);
    connect(&operatorFigure, &QPushButton::clicked, this, &BudgetController::OperatorFigureClick);
    // shownLeft_ is still empty at this point, so this first call always writes the label.
    ShowMoneyLeft();
}

BudgetController::~BudgetController() = default;

void BudgetController::ReadLimits() {
    std::vector<std::string> problems;
    limits_ = ReadBudgetLimits(ports_.settings, &problems);
    // Each bad value is told once, not again at every other change of the file.
    for (const std::string& problem : problems)
        if (std::find(toldProblems_.begin(), toldProblems_.end(), problem) == toldProblems_.end())
            Alert(QCoreApplication::translate("Budget", "Настройки бюджета").toStdString(),
                  problem);
    // Only the current problems are remembered. A problem that goes away and later comes back is
    // told again.
    toldProblems_ = std::move(problems);
}

MoneyWriting BudgetController::Writing() const {
    return {ports_.decimalSeparator, ports_.flags.unit};
}

void BudgetController::MeterTicked() {
    KESTROVA_WINDOW_THREAD_ONLY("BudgetController");
    // Without a budget, an allowance or a balance there is nothing to alert: most users set
    // none, and the period's figures are the dearest part of their tick.
    std::vector<BudgetNotice> notices;
    // At rest the watch is not updated and the allowance lines are cleared, so HintLines gives no
    // allowance lines.
    if (AtRest()) {
        allowanceLines_.clear();
    } else {
        const PeriodFigures figures = ports_.figures();
        notices = watch_.Update(figures, limits_, Writing(), ports_.before);
        allowanceLines_ =
            AllowanceLines(AllowanceViewOf(figures, limits_, watch_.State()), Writing());
    }
    for (const BudgetNotice& notice : notices) {
        // A notice that asks to hang up is always reported, both when the hang-up works and when
        // it fails.
        if (!notice.hangUp) {
            Alert(notice.title, notice.text);
        } else if (const std::optional<std::string> refused = ports_.hangUp()) {
            Alert(QCoreApplication::translate("Budget", "Не удалось разорвать соединение")
                      .toStdString(),
                  QCoreApplication::translate("Budget", "%1. %2")
                      .arg(QString::fromStdString(notice.title), QString::fromStdString(*refused))
                      .toStdString());
        } else {
            Alert(QCoreApplication::translate("Budget", "Соединение разорвано").toStdString(),
                  QCoreApplication::translate("Budget",
                                              "%1: Kestrova разорвала платное соединение, как "
                                              "задано в настройках бюджета.")
                      .arg(QString::fromStdString(notice.title))
                      .toStdString());
        }
    }
    // The watch's error messages are shown after the notices of this tick.
    for (const std::string& message : watch_.TakeMessages())
        Alert(QCoreApplication::translate("Budget", "Ошибка!").toStdString(), message);
    // This writes the label only when the shown money differs from what is already there.
    ShowMoneyLeft();
}

std::string BudgetController::HintLines() const {
    // One line each, right under the projection.
    std::string lines;
    // Each line ended by '\n' becomes "\r" plus the line. For example, "a\nb\n" gives "\ra\rb".
    // Text after the last '\n' is not taken.
    std::size_t start = 0;
    for (std::size_t end; (end = allowanceLines_.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines += "\r" + allowanceLines_.substr(start, end - start);
    if (!watch_.Prepaid()) return lines;
    // "\r\r" leaves an empty line before the balance line.
    return lines + "\r\r" +
           QCoreApplication::translate("Budget", "Осталось на счёте: %1")
               .arg(QString::fromStdString(MoneyText(watch_.MoneyLeft(), Writing())))
               .toStdString();
}

std::string BudgetController::AdjustmentLines(const PeriodFigures& period) const {
    return kestrova::AdjustmentLines(period, watch_.State(), ports_.decimalSeparator);
}

bool BudgetController::AtRest() const {
    // Without periodFirst this is always false, so MeterTicked always works out the figures.
    return ports_.periodFirst && watch_.AtRest(limits_, ports_.periodFirst());
}

bool BudgetController::FollowsTicks() const {
    KESTROVA_WINDOW_THREAD_ONLY("BudgetController");
    // Even at rest, this is true while the label lags behind, for example after the money unit in
    // the flags changed.
    return !AtRest() || shownLeft_ != LeftNow();
}

BudgetController::ShownLeft BudgetController::LeftNow() const {
    // A balance that is not prepaid shows as 0, so changes in its MoneyLeft do not count as a
    // change of the label.
    return {watch_.Prepaid(), watch_.Prepaid() ? watch_.MoneyLeft() : 0.0, ports_.flags.unit};
}

void BudgetController::ShowMoneyLeft() {
    ShownLeft shown = LeftNow();
    if (shown == shownLeft_) return;
    moneyLeft_.setText(shown.prepaid
                           ? QCoreApplication::translate("Budget", "Осталось на счёте: %1")
                                 .arg(QString::fromStdString(MoneyText(shown.left, Writing())))
                           : QCoreApplication::translate("Budget", "Остаток на счёте не задан"));
    shownLeft_ = std::move(shown);
}

void BudgetController::BalanceClick() {
    // A second click brings the open dialog to the front instead of opening another one.
    if (balanceDialog_) {
        balanceDialog_->raise();
        balanceDialog_->activateWindow();
        return;
    }
    // Opened without a nested event loop: the meter and the window go on meanwhile.
    auto* dialog = new TBalance(QString::fromStdString(MoneyText(watch_.MoneyLeft(), Writing())),
                                watch_.Prepaid(), moneyLeft_.window());
    // The dialog is deleted on close, and the QPointer then becomes null by itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    balanceDialog_ = dialog;
    // Closed, it is gone for the next click, also before its deferred deletion.
    connect(dialog, &QDialog::finished, this, [this] { balanceDialog_.clear(); });
    // accepted is emitted before the dialog closes and is deleted, so `dialog` is still valid
    // inside this lambda.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const std::optional<TBalance::Entry> entry = dialog->Result();
        if (!entry) return;
        // The figures are taken at the moment of the entry, for the watch to reckon the balance
        // against.
        const PeriodFigures figures = ports_.figures();
        switch (entry->action) {
            case TBalance::Action::TopUp:
                watch_.TopUp(entry->amount, figures);
                break;
            case TBalance::Action::Set:
                watch_.SetBalance(entry->amount, figures);
                break;
            case TBalance::Action::Clear:
                watch_.ClearBalance();
                break;
        }
        for (const std::string& message : watch_.TakeMessages())
            Alert(QCoreApplication::translate("Budget", "Ошибка!").toStdString(), message);
        // This refreshes the label at once, without waiting for the next tick.
        ShowMoneyLeft();
    });
    dialog->open();
}

void BudgetController::OperatorFigureClick() {
    if (operatorDialog_) {
        operatorDialog_->raise();
        operatorDialog_->activateWindow();
        return;
    }
    const PeriodFigures figures = ports_.figures();
    const AllowanceView view = AllowanceViewOf(figures, limits_, watch_.State());
    const BudgetState& state = watch_.State();
    // The correction counts only when it belongs to the period now running, that is, when its
    // period matches figures.first.
    const bool corrected = state.correctionKnown && state.correctionPeriod == figures.first;
    const double used =
        view.allowance ? view.usedBytes : static_cast<double>(figures.CountedBytes());
    // Opened without a nested event loop, as the balance's dialog.
    auto* dialog = new TOperatorFigure(
        QString::fromStdString(FormatFixed(used / (1024.0 * 1024.0), 2, ports_.decimalSeparator)) +
            QStringLiteral(" ") + QCoreApplication::translate("Budget", "МБ"),
        corrected, moneyLeft_.window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    operatorDialog_ = dialog;
    connect(dialog, &QDialog::finished, this, [this] { operatorDialog_.clear(); });
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // A negative value, meaning "the program's own count", is passed on to SetOperatorFigure
        // as it is.
        const std::optional<std::int64_t> bytes = dialog->Result();
        if (!bytes) return;
        // The figures of this moment: the metering since counts on top of the operator's.
        const PeriodFigures now = ports_.figures();
        watch_.SetOperatorFigure(*bytes, now);
        // The lines are rebuilt here so that the hint shows the operator's figure before the next
        // tick.
        allowanceLines_ = AllowanceLines(AllowanceViewOf(now, limits_, watch_.State()), Writing());
        for (const std::string& message : watch_.TakeMessages())
            Alert(QCoreApplication::translate("Budget", "Ошибка!").toStdString(), message);
    });
    dialog->open();
}

void BudgetController::Alert(const std::string& title, const std::string& text) {
    // The fallback checks self, so a fallback that runs after the controller is gone does nothing.
    // The title and text are captured as copies.
    QPointer<BudgetController> self(this);
    ports_.notifications.Notify(title, text, [self, title, text] {
        if (self) self->ShowFallback(title, text);
    });
}

void BudgetController::ShowFallback(const std::string& title, const std::string& text) {
    // The tray balloon is tried first. When it is missing or returns false, the alert window is
    // used; it is made on first need and kept for later alerts.
    if (ports_.trayBalloon && ports_.trayBalloon(title, text)) return;
    if (!alertWindow_) alertWindow_ = std::make_unique<TAlertWindow>();
    alertWindow_->Add(QString::fromStdString(title), QString::fromStdString(text));
}

}  // namespace kestrova
