#include "shell/tick_thread.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "shell/main_controller.h"

namespace kestrova {

namespace {

// Qt ends the process with exit() when the X server goes away (the end of a session): the
// statics the tick reads, such as the settings' file cache, are then destroyed while it runs.
// Stopped from an exit handler registered after them, the tick ends before they do.
std::atomic<SteadyTicker*> runningTicker{nullptr};

void StopTheTickAtExit() {
    if (SteadyTicker* ticker = runningTicker.exchange(nullptr)) ticker->Stop();
}

}  // namespace

TickThread::TickThread(MainController& controller, std::chrono::milliseconds interval)
    : watch_(WindowLoopWatch::Install([&controller] { controller.NoteWhatFollowsTicks(); })) {
    if (!watch_) return;
    controller.BeginTickingApart();
    ticker_ = std::make_unique<SteadyTicker>(interval, [this, &controller] {
        const std::lock_guard hold(controller.Lock());
        if (!ticker_->Stopping()) controller.TickApart();
    });
    ticker_->Start();
    static const bool stoppedAtExit = std::atexit(StopTheTickAtExit) == 0;
    (void)stoppedAtExit;
    runningTicker.store(ticker_.get());
}

TickThread::~TickThread() {
    SteadyTicker* mine = ticker_.get();
    runningTicker.compare_exchange_strong(mine, nullptr);
    if (ticker_) ticker_->Stop();
}

}  // namespace kestrova
