#include "shell/tick_thread.h"

#include <mutex>

#include "shell/main_controller.h"

namespace kestrova {

TickThread::TickThread(MainController& controller, std::chrono::milliseconds interval)
    : lock_(WindowThreadLock::Install()) {
    if (!lock_) return;
    controller.BeginTickingApart();
    ticker_ = std::make_unique<SteadyTicker>(interval, [this, &controller] {
        const std::lock_guard hold(*lock_);
        if (!ticker_->Stopping()) controller.TickApart();
    });
    ticker_->Start();
}

TickThread::~TickThread() {
    if (ticker_) lock_->ReleasedDuring([this] { ticker_->Stop(); });
}

}  // namespace kestrova
