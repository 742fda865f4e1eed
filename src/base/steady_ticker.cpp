/*
 * Calls the tick callback on its own thread at a fixed interval on the monotonic clock, against a
 * schedule of due times, so the callback's own running time does not push later ticks back; Stop,
 * also run by the destructor, wakes and joins the thread.
 */
#include "base/steady_ticker.h"

#include "base/deadline_wait.h"

namespace kestrova {

SteadyTicker::SteadyTicker(std::chrono::milliseconds interval, std::function<void()> tick)
    : intervalNs_(std::chrono::nanoseconds(interval).count()), tick_(std::move(tick)) {}

SteadyTicker::~SteadyTicker() {
    Stop();
}

void SteadyTicker::Start() {
    if (thread_.joinable()) return;
    stop_.store(0, std::memory_order_release);
    thread_ = std::thread(&SteadyTicker::Run, this);
}

void SteadyTicker::Stop() {
    if (!thread_.joinable()) return;
    stop_.store(1, std::memory_order_release);
    WakeWaiters(stop_);
    thread_.join();
}

void SteadyTicker::Run() {
    std::int64_t due = MonotonicNowNs() + intervalNs_;
    for (;;) {
        WaitUntil(stop_, 0, due);
        if (Stopping()) return;
        const std::int64_t now = MonotonicNowNs();
        if (now < due) continue;  // woken early
        tick_();
        due += intervalNs_;
        // Woken at 7.2 s with due at 5 s and a 1 s interval: due becomes 6 s, still behind, so the
        // next is 8.2 s, and missed ticks are skipped rather than fired back to back.
        if (due < now) due = now + intervalNs_;  // more than an interval late: on from now
    }
}

}  // namespace kestrova
