#pragma once

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <filesystem>
#include <functional>

#include "base/meter_lock.h"
#include "base/program_folders.h"
#include "base/settings.h"
#include "rates/gui/rate_table_files.h"
#include "shell/main_form.h"

namespace kestrova {

class Dialogs;
class Meter;
class RateTable;
class ShownFigures;
class TMainForm;
struct ProgramFlags;

// The main window's own operations: its start and close, the metering tick and the meter's
// commands, connected to the window's own. It forwards each event to the meter and shows on
// the window what the meter returns. `loadRates` loads the rate table at start (the rate
// controller's job). Every call into the meter holds `lock`, the meter lock.
// Threads: window thread only, but TickApart: tick thread, under the meter lock.
class MainController : public QObject {
    Q_OBJECT

public:
    MainController(TMainForm& form, ProgramFlags& flags, Meter& meter, MeterLock& lock,
                   ShownFigures& shown, const RateTable& table, Dialogs& dialogs,
                   Settings& settings, ProgramFolders folders, std::function<void()> loadRates);
    ~MainController() override;
    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    bool ExitRequested() const;
    // The lock on what the tick owns, which the tick thread holds while it ticks.
    MeterLock& Lock() { return lock_; }
    // Asked to end by a signal or the session: nothing may wait for the user any more.
    bool Terminating() const { return terminating_; }
    // The save at the end, from the process's exit handler when the display went away: the
    // meter saves with the settings it holds, without telling the settings' listeners, which
    // are windows gone with the display. Nothing more is counted after it.
    void SaveWithoutDisplay();
    // The log size control runs with each tick.
    bool LogSizeControl() const { return logSizeControl_; }
    void SetLogSizeControl(bool on);
    // A file left the stats folder: the month's file is made again if it was the one. False
    // once the program is ending and nothing more may be written.
    bool StatsFolderChanged();

    // A kill signal or the end of the desktop session: save the month and end, no questions,
    // also not the one about an unsaved rate table.
    void Terminate();

    // The window's own events and the meter's commands, connected to the window's
    // MeterCommands; public for the tests that drive them one by one.
    void FormCreate();
    CloseAction FormClose();
    // The window came back into sight: it shows the meter now.
    void FormShown();

    void TimerTimer();  // metering tick, 1000 ms
    // The metering tick moves to a thread of its own: the window's Timer stops, and from then
    // on that thread calls TickApart once a second holding the meter lock, whatever the window
    // thread does meanwhile. The meter counts there, and the window thread is woken only when
    // what it shows follows the tick: the main window's figures in sight, the meter's
    // messages, a new day, and whatever `tickFollowed` says follows it.
    void BeginTickingApart();
    void TickApart();
    // Whether anything besides the main window shows what a tick changed (the tray, the
    // budget, the history), the meter being online or not; asked on the window thread.
    void SetTickFollowed(std::function<bool(bool online)> followed) {
        tickFollowed_ = std::move(followed);
    }
    // Asked on the tick thread under the meter lock each tick: whether something besides the
    // windows (publishing) wants the window thread to follow this tick.
    void SetTickWanted(std::function<bool()> wanted) { tickWanted_ = std::move(wanted); }
    // On the window thread whenever its loop is about to sleep: notes for the tick what
    // follows it now.
    void NoteWhatFollowsTicks();
    void MinusTraficTimer();    // traffic freeze while paused, 1000 ms
    void TimerMinimizeTimer();  // change of month, at its start
    void sizekntrTimer();       // log size control, 1000 ms

    void ResetStatsClick();
    void PauseButClick();
    void RunButClick();

signals:
    // A metering tick ran: the tray follows it.
    void Ticked();

private:
    // Runs `use` on the meter under the meter lock; gives back what it returns.
    template <typename Use>
    auto WithMeter(Use use) {
        const std::lock_guard hold(lock_);
        return use(meter_);
    }
    // The money fields' format: the stored cost format, or the language's money where none
    // was ever chosen.
    void ShowCostFormat(int costFormat);
    // Marks a box of this controller (a message or a question) as open while it lives; the
    // meter's messages wait until none is.
    class BoxOpen {
    public:
        explicit BoxOpen(MainController& controller);
        ~BoxOpen();
        BoxOpen(const BoxOpen&) = delete;
        BoxOpen& operator=(const BoxOpen&) = delete;

    private:
        MainController& controller_;
    };

    // What follows the meter's part of a tick: the window, the tray and the messages.
    void AfterTick();
    void QueueOnWindowThread(void (MainController::*step)());
    void ShowMeter();
    // Takes what the meter reported and has it shown, each once, after the running handler
    // returns: a message box never holds up the timer that runs the meter.
    void ShowMessages();
    // Shows the waiting messages one after the other, unless another box is open: they never
    // stack on one another.
    void ShowPendingMessages();
    void QueueMessages();
    bool MonthCheck();
    void SaveOnce();
    void Quit();
    // TimerMinimize fires when the next month begins (or an hour on, whichever is first).
    void ArmMonthTimer();

    TMainForm& form_;
    ProgramFlags& flags_;
    Meter& meter_;
    MeterLock& lock_;
    ShownFigures& shown_;  // the window's figures and the tick's picture for the others
    const RateTable& table_;
    Dialogs& dialogs_;
    Settings& settings_;
    ProgramFolders folders_;
    std::function<void()> loadRates_;
    bool terminating_ = false;
    bool saved_ = false;
    bool logSizeControl_ = false;
    bool tickingApart_ = false;
    std::atomic<bool> afterTickQueued_{
        false};  // a tick from the thread waits for the window thread
    std::function<bool(bool online)> tickFollowed_;
    std::function<bool()> tickWanted_;
    // What follows the tick, as the window thread last noted it: online and offline.
    std::atomic<bool> followedOnline_{true}, followedOffline_{true};
    int tickDay_ = -1;  // the tick thread's: the day of the year at its last tick
    // The money format and the log size control follow the settings.
    Settings::Subscription settingsChanged_;
    int boxesOpen_ = 0;
    bool messagesQueued_ = false;
    QStringList pendingMessages_;
};

}  // namespace kestrova
