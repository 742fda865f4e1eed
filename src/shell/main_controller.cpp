#include "shell/main_controller.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <mutex>

#include "base/money_pattern.h"
#include "base/program_flags.h"
#include "gui/dialogs.h"
#include "gui/interface_translation.h"
#include "ledger/shown_figures.h"
#include "meter/leftover_temporaries.h"
#include "meter/meter.h"
#include "meter/startup_settings.h"
#include "rates/rate_table.h"
#include "shell/main_form.h"

namespace kestrova {

MainController::MainController(TMainForm& form, ProgramFlags& flags, Meter& meter, MeterLock& lock,
                               ShownFigures& shown, const RateTable& table, Dialogs& dialogs,
                               Settings& settings, ProgramFolders folders,
                               std::function<void()> loadRates)
    : form_(form),
      flags_(flags),
      meter_(meter),
      lock_(lock),
      shown_(shown),
      table_(table),
      dialogs_(dialogs),
      settings_(settings),
      folders_(std::move(folders)),
      loadRates_(std::move(loadRates)) {
    MeterCommands& commands = form_.Commands().meter;
    connect(&commands.created, &Command::run, this, &MainController::FormCreate);
    connect(&commands.shownAgain, &Command::run, this, &MainController::FormShown);
    connect(&commands.tick, &Command::run, this, &MainController::TimerTimer);
    connect(&commands.trafficFreeze, &Command::run, this, &MainController::MinusTraficTimer);
    connect(&commands.monthChange, &Command::run, this, &MainController::TimerMinimizeTimer);
    connect(&commands.logSizeControl, &Command::run, this, &MainController::sizekntrTimer);
    connect(&commands.resetStats, &Command::run, this, &MainController::ResetStatsClick);
    connect(&commands.pause, &Command::run, this, &MainController::PauseButClick);
    connect(&commands.run, &Command::run, this, &MainController::RunButClick);
    form_.SetCloseQuery([this] { return FormClose(); });
    settingsChanged_ = settings_.Listen([this] {
        SetLogSizeControl(settings_.Flag(setting::LogSizeEnabled));
        ShowCostFormat(settings_.Integer(setting::CostFormat));
    });
}

MainController::~MainController() {
    form_.SetCloseQuery({});
}

bool MainController::ExitRequested() const {
    return flags_.exitRequested;
}

MainController::BoxOpen::BoxOpen(MainController& controller) : controller_(controller) {
    ++controller_.boxesOpen_;
}

MainController::BoxOpen::~BoxOpen() {
    // The last box closed: messages that came meanwhile are shown now.
    if (--controller_.boxesOpen_ == 0) controller_.QueueMessages();
}

void MainController::ShowCostFormat(int costFormat) {
    const std::lock_guard hold(lock_);  // the money unit the tick's texts end with
    if (!settings_.Present(setting::CostFormat))
        if (const std::optional<MoneyFormat> money = LanguageMoneyFormat()) {
            form_.SetMoneyFormat(*money);
            return;
        }
    form_.SetCostFormat(costFormat);
}

void MainController::FormCreate() {
    RemoveStartupLeftovers(settings_, folders_);  // what a kill left half-written
    // Baselines of a running connection, the month's file and figures.
    WithMeter([](Meter& meter) { meter.Start(); });
    const StartupSettings s = ReadStartupSettings(settings_, folders_, InstalledLanguage());
    form_.N21()->setVisible(s.helpFileExists);
    SetLogSizeControl(s.logSizeControl);
    form_.onrunminim()->setInterval(s.runMinimizedDelayMs);
    ShowCostFormat(s.costFormat);
    form_.ShowCostPair(s.perMegabyte);
    if (s.restorePage) form_.SetActivePage(s.page);
    s.running ? RunButClick() : PauseButClick();
    loadRates_();
    form_.onrunminim()->start();
    // Waits for the next month; a clock set forward or back is caught by the tick.
    form_.TimerMinimize()->setTimerType(Qt::PreciseTimer);
    ArmMonthTimer();
    ShowMeter();
    ShowMessages();
}

void MainController::SetLogSizeControl(bool on) {
    // The log size control runs with the tick, in the same wake-up (sizekntr stays idle).
    logSizeControl_ = on;
    WithMeter([on](Meter& meter) { meter.ControlLogSizeEachTick(on); });
    form_.sizekntr()->stop();
}

void MainController::ArmMonthTimer() {
    // At most an hour at a time: a waiting timer follows the monotonic clock, not the wall's.
    constexpr std::int64_t kLongest = 3'600'000;
    const std::int64_t wait =
        std::min(WithMeter([](Meter& meter) { return meter.MillisecondsToNextMonth(); }), kLongest);
    form_.TimerMinimize()->start(static_cast<int>(wait));
}

CloseAction MainController::FormClose() {
    if (terminating_) {
        // Asked to end by a signal or the session: no question may hold that up.
        SaveOnce();
        return CloseAction::Close;
    }
    if (!flags_.exitRequested) {
        // Closing the window does not end the program: it goes on metering, minimised until
        // the tray icon takes it.
        form_.showMinimized();
        return CloseAction::StayOpen;
    }
    if (table_.Modified()) {
        const BoxOpen box(*this);
        if (!dialogs_.Question(&form_,
                               QCoreApplication::translate("MainWindow",
                                                           "Таблица расценок была изменена. "
                                                           "Желаете выйти и потерять "
                                                           "несохранённые данные?")))
            return CloseAction::StayOpen;
    }
    // Also after a Yes to the question: the month's cost and traffic are never thrown away.
    SaveOnce();
    Quit();
    return CloseAction::Close;
}

void MainController::Terminate() {
    flags_.exitRequested = true;
    terminating_ = true;
    SaveOnce();
    Quit();
}

void MainController::SaveOnce() {
    if (saved_) return;
    saved_ = true;
    if (tickingApart_) settings_.Refresh();  // the meter no longer looks at the file itself
    WithMeter([](Meter& meter) { meter.SaveAtClose(); });
}

void MainController::SaveWithoutDisplay() {
    if (saved_) return;
    saved_ = true;
    WithMeter([](Meter& meter) { meter.SaveAtClose(); });
}

void MainController::Quit() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void MainController::ShowMeter() {
    // Laying out the texts is most of a tick's cost, and out of sight nobody reads them: the
    // window asks again when it comes back (FormShown).
    if (form_.OutOfSight()) return;
    form_.ShowMeter(shown_.View());
}

void MainController::FormShown() {
    ShowMeter();
}

void MainController::ShowMessages() {
    for (const std::string& message : WithMeter([](Meter& meter) { return meter.TakeMessages(); }))
        pendingMessages_.append(QString::fromStdString(message));
    QueueMessages();
}

void MainController::QueueMessages() {
    if (pendingMessages_.isEmpty() || messagesQueued_) return;
    messagesQueued_ = true;
    QTimer::singleShot(0, this, &MainController::ShowPendingMessages);
}

void MainController::ShowPendingMessages() {
    messagesQueued_ = false;
    // Another box is open (ours, or any other modal window): the messages wait for it; the
    // next tick asks again.
    if (boxesOpen_ > 0 || QApplication::activeModalWidget() != nullptr) return;
    const BoxOpen box(*this);
    while (!pendingMessages_.isEmpty() && !saved_)
        dialogs_.Error(&form_, pendingMessages_.takeFirst());
}

void MainController::TimerTimer() {
    if (saved_) return;  // the program is ending: nothing may be counted after the save
    if (tickingApart_) settings_.Refresh();
    WithMeter([](Meter& meter) {
        // The month as the clock has it now: the tick counts this second into it.
        meter.MonthCheck();
        meter.Tick();
    });
    AfterTick();
}

void MainController::BeginTickingApart() {
    tickingApart_ = true;
    meter_.LeaveSettingsToCaller();
    form_.Timer()->stop();
}

void MainController::TickApart() {
    if (saved_ || !tickingApart_) return;
    // Its listeners are windows: a changed file is read, and the tick run, on their thread.
    if (settings_.Stale()) {
        QueueOnWindowThread(&MainController::TimerTimer);
        return;
    }
    meter_.MonthCheck();
    meter_.Tick();
    // A new day may start a billing period, which the budget follows.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const bool newDay = tickDay_ != local.tm_yday;
    tickDay_ = local.tm_yday;
    const bool followed = (meter_.TrayAnimating() ? followedOnline_ : followedOffline_).load() ||
                          meter_.HasMessages() || newDay || (tickWanted_ && tickWanted_());
    if (followed && !afterTickQueued_.exchange(true))
        QueueOnWindowThread(&MainController::AfterTick);
}

void MainController::NoteWhatFollowsTicks() {
    const bool inSight = !form_.OutOfSight();
    followedOnline_ = inSight || (tickFollowed_ && tickFollowed_(true));
    followedOffline_ = inSight || (tickFollowed_ && tickFollowed_(false));
}

void MainController::QueueOnWindowThread(void (MainController::*step)()) {
    QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
}

void MainController::AfterTick() {
    afterTickQueued_ = false;
    if (saved_) return;
    // One picture of this tick for the main window and everything that follows the tick.
    shown_.Ticked();
    ShowMeter();
    emit Ticked();
    shown_.Shown();
    ShowMessages();
}

void MainController::MinusTraficTimer() {
    if (saved_) return;
    WithMeter([](Meter& meter) { meter.PausedTick(); });
}

void MainController::TimerMinimizeTimer() {
    if (saved_) return;
    if (MonthCheck()) ShowMeter();
    if (form_.TimerMinimize()->isActive()) ArmMonthTimer();
    ShowMessages();
}

bool MainController::StatsFolderChanged() {
    if (saved_) return false;
    if (MonthCheck()) ShowMeter();
    ShowMessages();
    return true;
}

bool MainController::MonthCheck() {
    return WithMeter([](Meter& meter) { return meter.MonthCheck(); });
}

void MainController::sizekntrTimer() {
    WithMeter([](Meter& meter) { meter.LogSizeCheck(); });
    ShowMessages();
}

void MainController::ResetStatsClick() {
    const BoxOpen box(*this);
    if (!dialogs_.Question(
            &form_, QCoreApplication::translate(
                        "MainWindow", "Вы действительно хотите обнулить текущую статистику?")))
        return;
    WithMeter([](Meter& meter) { meter.Reset(); });
    ShowMeter();
    ShowMessages();
}

void MainController::PauseButClick() {
    WithMeter([](Meter& meter) { meter.Pause(); });
    // The traffic freeze has work only while paused.
    form_.MinusTrafic()->start();
    form_.ShowRunState(false);
    ShowMessages();
}

void MainController::RunButClick() {
    WithMeter([](Meter& meter) { meter.Run(); });
    form_.MinusTrafic()->stop();
    form_.ShowRunState(true);
    ShowMessages();
}

}  // namespace kestrova
