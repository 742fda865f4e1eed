#include "shell/tick_thread.h"

#include <mutex>

#include "shell/main_controller.h"

namespace kestrova {

TickThread::TickThread(MainController& controller, std::chrono::milliseconds interval)
    : watch_(WindowLoopWatch::Install([&controller] { controller.NoteWhatFollowsTicks(); })) {
    if (!watch_) return;
    controller.BeginTickingApart();
    ticker_ = std::make_unique<SteadyTicker>(interval, [this, &controller] {
        const std::lock_guard hold(controller.Lock());
        if (!ticker_->Stopping()) controller.TickApart();
    });
    ticker_->Start();
}

TickThread::~TickThread() {
    if (ticker_) ticker_->Stop();
}

}  // namespace kestrova
