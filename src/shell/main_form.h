#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "base/money_pattern.h"
#include "base/program_flags.h"
#include "shell/main_form_commands.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace kestrova {

class CurrencyEdit;
class Dialogs;
class RateTable;
struct MeterView;

// What a close request of the main window ends in.
enum class CloseAction {
    StayOpen,  // the close is cancelled; the window stays as the query left it
    Close,     // the window closes
};

// The main window: the meter's figures, the rate table, the dial-up list and the ping tool on
// five pages, and every command of the program. It makes each menu item, key, button and
// timer run its command (Commands()), which the subsystem's controller connects, and shows
// what the logic gives it; it keeps no metering state of its own, and the program-wide flags
// it shows are the entry's ProgramFlags.
// Threads: window thread only.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 528;
    static constexpr int kClientHeight = 367;
    // The window fades in to this opacity (of 255).
    static constexpr int kOpacity = 245;
    // Appended to the caption while the rate table has unsaved changes.
    static constexpr const char* kModifiedMarker = " *";

    enum Page { RatesPage = 0, TimePage = 1, TrafficPage = 2, ConnectionsPage = 3, PingPage = 4 };

    // The timers Timer, MinusTrafic, TimerMinimize and AutoUpdate run from here on; they fire
    // once the event loop runs.
    TMainForm(Dialogs& dialogs, ProgramFlags& flags, QWidget* parent = nullptr);
    // Runs the meter's `destroying` command.
    ~TMainForm() override;

    // The commands of every subsystem; a command nobody connected does nothing.
    MainFormCommands& Commands() { return commands_; }
    // Asked on each close request whether the window closes; without one it closes.
    void SetCloseQuery(std::function<CloseAction()> query) { closeQuery_ = std::move(query); }
    Dialogs& UserDialogs() const { return dialogs_; }

    // Runs the meter's `created` command, once its controller is connected, before the window
    // is first shown.
    void FormCreate();

    // --- What the window shows -----------------------------------------------------------
    // Every text of the view in its field, the cost pair of the mode, Run or Pause, the
    // status bar.
    void ShowMeter(const MeterView& view);
    // Minimised, or hidden after it was shown (a window never shown yet, in tests, counts as
    // in sight). Nobody sees the texts then: the meter's `shownAgain` runs when the window
    // comes back.
    bool OutOfSight() const;
    // CostMoney and SesionCost with Label3 and Label4 per minute, TraficCost and
    // TraficCostSeans with Label5 and Label6 per megabyte.
    void ShowCostPair(bool perMegabyte);
    // PauseBut visible and enabled while running, RunBut while paused.
    void ShowRunState(bool running);
    // The rows in TimeList and the modified marker of the caption. The selected row stays
    // selected when the row count is unchanged (an edit), otherwise none is.
    void ShowRates(const RateTable& table);
    // Index of the selected rate row, -1 when none is selected.
    int SelectedRate() const;
    // The display pattern of the money fields and Edenitsa by the CostFormat table; any
    // other number leaves both as they are.
    void SetCostFormat(int costFormat);
    void SetMoneyFormat(const MoneyFormat& format);
    // The separators the money fields write (the user's locale).
    void SetMoneySeparators(char decimal, const QString& thousands);
    // Makes `page` the current page without running `pageChosen` (a restore at start).
    void SetActivePage(int page);

    // --- State held for other parts (never shown): the entry's flags ----------------------
    ProgramFlags& Flags() const { return flags_; }
    QString Edenitsa() const { return QString::fromStdString(flags_.unit); }
    // The rate table has unsaved changes; the caption carries the marker while it is set.
    bool TabEdit() const { return flags_.rateTableModified; }
    void SetTabEdit(bool modified);
    // The caption, with the modified marker while TabEdit is set.
    void ShowTabEdit();

    // --- Widgets -------------------------------------------------------------------------
    QTabWidget* Tabliti() const { return tabliti_; }
    QTreeWidget* TimeList() const { return timeList_; }
    QLineEdit* TimeToday() const { return timeToday_; }
    QLineEdit* SesionTime() const { return sesionTime_; }
    CurrencyEdit* CostMoney() const { return monthMinuteCost_; }
    CurrencyEdit* SesionCost() const { return sessionMinuteCost_; }
    CurrencyEdit* TraficCost() const { return monthTrafficCost_; }
    CurrencyEdit* TraficCostSeans() const { return sessionTrafficCost_; }
    QLabel* Label3() const { return label3_; }
    QLabel* Label4() const { return label4_; }
    QLabel* Label5() const { return label5_; }
    QLabel* Label6() const { return label6_; }
    QLineEdit* IP() const { return ip_; }
    QLineEdit* conSpeed() const { return conSpeed_; }
    QLineEdit* InTraf() const { return inTraf_; }
    QLineEdit* OutTraf() const { return outTraf_; }
    QLineEdit* TotalIn() const { return totalIn_; }
    QLineEdit* TotalOut() const { return totalOut_; }
    QTreeWidget* ConnectionsListView() const { return connectionsListView_; }
    QPushButton* disconect() const { return disconect_; }
    // The prepaid balance on the time page: the money left and the button to its dialog.
    QLabel* MoneyLeft() const { return moneyLeft_; }
    QPushButton* BalanceBut() const { return balanceBut_; }
    QPushButton* OperatorTrafficBut() const { return operatorTrafficBut_; }
    QLineEdit* Host() const { return host_; }
    QPushButton* Button1() const { return button1_; }
    QPushButton* Button2() const { return button2_; }
    QPlainTextEdit* Memo1() const { return memo1_; }
    QToolButton* ResetStat() const { return resetStat_; }
    QToolButton* PauseBut() const { return pauseBut_; }
    QToolButton* RunBut() const { return runBut_; }
    QToolButton* PrefBut() const { return prefBut_; }
    QToolButton* ToolButton1() const { return toolButton1_; }
    QToolButton* ExportRun() const { return exportRun_; }
    QToolButton* HelpBut() const { return helpBut_; }
    QToolButton* ExitButton() const { return exitButton_; }
    QLabel* StPanel() const { return stPanel_; }

    // --- Menus (their items are found by name, e.g. findChild<QAction*>("Del_t")) --------
    QMenuBar* MainMenu1() const;
    QMenu* TabList1() const { return tabList1_; }
    QMenu* connectpopup() const { return connectpopup_; }
    // The tray icon's menu; the tray gives it to its icon.
    QMenu* TrayPopUp() const { return trayPopUp_; }
    // Never shown: its items give the window its keys wherever the focus is.
    QMenu* HOTKeyPOPUP() const { return hotKeyPopup_; }
    // "Справка" → "Помощь", hidden at start when the help file is missing.
    QAction* N21() const { return n21_; }

    // --- Timers --------------------------------------------------------------------------
    QTimer* Timer() const { return timer_; }
    QTimer* MinusTrafic() const { return minusTrafic_; }
    QTimer* TimerMinimize() const { return timerMinimize_; }
    QTimer* AutoUpdate() const { return autoUpdate_; }
    QTimer* Hint1() const { return hint1_; }
    QTimer* Refresh() const { return refresh_; }
    QTimer* pingtimer() const { return pingtimer_; }
    QTimer* sizekntr() const { return sizekntr_; }
    QTimer* onrunminim() const { return onrunminim_; }

protected:
    // The close query decides whether the window closes.
    void closeEvent(QCloseEvent* event) override;
    // The double click on TimeList and the click on ConnectionsListView.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Out of sight and back: `shownAgain` runs when the window is seen again.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SightChanged();

    // main_form_pages.cpp
    void BuildPages();
    void BuildRatesPage(QWidget* page);
    void BuildTimePage(QWidget* page);
    void BuildTrafficPage(QWidget* page);
    void BuildConnectionsPage(QWidget* page);
    void BuildPingPage(QWidget* page);
    void BuildButtonColumn(QWidget* central);
    void BuildStatusBar();
    // main_form_menus.cpp
    void BuildMenus();
    void BuildPopups();
    void BuildToolBar();
    void BuildShortcuts();
    void BuildTimers();

    Dialogs& dialogs_;
    ProgramFlags& flags_;
    MainFormCommands commands_;
    std::function<CloseAction()> closeQuery_;
    bool restoringPage_ = false;
    bool outOfSight_ = false;  // as the last show or state change left it

    QTabWidget* tabliti_ = nullptr;
    QTreeWidget* timeList_ = nullptr;
    QLineEdit* timeToday_ = nullptr;
    QLineEdit* sesionTime_ = nullptr;
    CurrencyEdit* monthMinuteCost_ = nullptr;
    CurrencyEdit* sessionMinuteCost_ = nullptr;
    CurrencyEdit* monthTrafficCost_ = nullptr;
    CurrencyEdit* sessionTrafficCost_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    QLineEdit* ip_ = nullptr;
    QLineEdit* conSpeed_ = nullptr;
    QLineEdit* inTraf_ = nullptr;
    QLineEdit* outTraf_ = nullptr;
    QLineEdit* totalIn_ = nullptr;
    QLineEdit* totalOut_ = nullptr;
    QTreeWidget* connectionsListView_ = nullptr;
    QPushButton* disconect_ = nullptr;
    QLabel* moneyLeft_ = nullptr;
    QPushButton* balanceBut_ = nullptr;
    QPushButton* operatorTrafficBut_ = nullptr;
    QLineEdit* host_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QToolButton* resetStat_ = nullptr;
    QToolButton* pauseBut_ = nullptr;
    QToolButton* runBut_ = nullptr;
    QToolButton* prefBut_ = nullptr;
    QToolButton* toolButton1_ = nullptr;
    QToolButton* exportRun_ = nullptr;
    QToolButton* helpBut_ = nullptr;
    QToolButton* exitButton_ = nullptr;
    QLabel* stPanel_ = nullptr;

    QMenu* tabList1_ = nullptr;
    QMenu* connectpopup_ = nullptr;
    QMenu* trayPopUp_ = nullptr;
    QMenu* hotKeyPopup_ = nullptr;
    QAction* n21_ = nullptr;

    QTimer* timer_ = nullptr;
    QTimer* minusTrafic_ = nullptr;
    QTimer* timerMinimize_ = nullptr;
    QTimer* autoUpdate_ = nullptr;
    QTimer* hint1_ = nullptr;
    QTimer* refresh_ = nullptr;
    QTimer* pingtimer_ = nullptr;
    QTimer* sizekntr_ = nullptr;
    QTimer* onrunminim_ = nullptr;
};

}  // namespace kestrova
