#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/period_figures.h"
#include "base/program_flags.h"
#include "base/settings.h"
#include "budget/budget_limits.h"
#include "budget/budget_watch.h"
#include "budget/gui/balance.h"
#include "budget/gui/operator_figure.h"
#include "notification/desktop_notifications.h"

class QLabel;
class QPushButton;

namespace kestrova {

class TAlertWindow;

struct BudgetPorts {
    Settings& settings;
    DesktopNotifications& notifications;
    const ProgramFlags& flags;  // the money unit
    char decimalSeparator = ',';
    std::filesystem::path stateFile;
    // The current billing period's figures as they stand.
    std::function<PeriodFigures()> figures;
    // The figures of the period before the current one, asked at a period's turn only.
    std::function<PeriodFigures()> before;
    // The first day of the current billing period, for less than the figures cost; without it
    // the figures are made at every tick.
    std::function<CalendarDay()> periodFirst;
    // Shows a balloon at the tray icon; false where no tray would show one.
    std::function<bool(const std::string& title, const std::string& text)> trayBalloon;
    // Asks the paid link to end; the user's message when it cannot be, nothing when asked.
    std::function<std::optional<std::string>()> hangUp;
};

// The budget, the allowance and the prepaid balance of the running program: after each
// metering tick it hands the alerts due to the desktop's notifications (or, without them, to
// the tray's balloon, or else to a window that blocks nothing), ends the paid link when asked
// to at the limit, and shows the money left in `moneyLeft`; `balance` opens the balance's
// dialog, `operatorFigure` the dialog of the allowance's use as the operator counts it.
// Threads: window thread only.
class BudgetController : public QObject {
public:
    BudgetController(QLabel& moneyLeft, QPushButton& balance, QPushButton& operatorFigure,
                     BudgetPorts ports);
    ~BudgetController() override;

    void MeterTicked();
    // Whether MeterTicked would do anything now: a limit or a balance to follow, or a label
    // behind what it should show.
    bool FollowsTicks() const;
    // The lines for the tray hint and the floating window, after the projection: the allowance
    // carried over and what is left for today, then (an empty line before) the money left on a
    // prepaid account; none without a limit or a balance. As of the last tick.
    std::string HintLines() const;
    // The history's lines under a period's totals: the operator's correction, the amount carried.
    std::string AdjustmentLines(const PeriodFigures& period) const;
    void BalanceClick();
    void OperatorFigureClick();

    BudgetWatch& Watch() { return watch_; }
    TAlertWindow* AlertWindow() const { return alertWindow_.get(); }
    TBalance* BalanceDialog() const { return balanceDialog_; }
    TOperatorFigure* OperatorFigureDialog() const { return operatorDialog_; }

private:
    void ReadLimits();
    void Alert(const std::string& title, const std::string& text);
    void ShowFallback(const std::string& title, const std::string& text);
    void ShowMoneyLeft();
    MoneyWriting Writing() const;

    QLabel& moneyLeft_;
    BudgetPorts ports_;
    BudgetWatch watch_;
    BudgetLimits limits_;
    Settings::Subscription settingsChanged_;
    std::vector<std::string> toldProblems_;
    std::unique_ptr<TAlertWindow> alertWindow_;
    QPointer<TBalance> balanceDialog_;
    QPointer<TOperatorFigure> operatorDialog_;
    // The allowance's and the budget's lines as of the last tick.
    std::string allowanceLines_;
    // What the money-left label shows, so that a tick that changed nothing writes no text.
    struct ShownLeft {
        bool prepaid = false;
        double left = 0;
        std::string unit;
        friend bool operator==(const ShownLeft&, const ShownLeft&) = default;
    };
    std::optional<ShownLeft> shownLeft_;
    ShownLeft LeftNow() const;
    bool AtRest() const;
};

}  // namespace kestrova
