#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace kestrova {

// Runs `tick` on a thread of its own every `interval`, on the grid of whole intervals from
// Start(), as a precise timer of an event loop would: a tick late by less than an interval
// keeps the grid; a later one (the machine suspended, the process stopped) comes at once and
// the grid goes on from it, with no burst of the ticks missed. Between ticks the thread sleeps
// to an absolute time on the monotonic clock, so it wakes once a tick and drifts not at all.
class SteadyTicker {
public:
    SteadyTicker(std::chrono::milliseconds interval, std::function<void()> tick);
    ~SteadyTicker();
    SteadyTicker(const SteadyTicker&) = delete;
    SteadyTicker& operator=(const SteadyTicker&) = delete;

    void Start();
    // Returns once no tick runs and none will. Not from within a tick.
    void Stop();
    // Set once Stop began: a tick that waited meanwhile may look and do nothing.
    bool Stopping() const { return stop_.load(std::memory_order_acquire) != 0; }
    bool Running() const { return thread_.joinable(); }

private:
    void Run();

    const std::int64_t intervalNs_;
    std::function<void()> tick_;
    std::atomic<std::uint32_t> stop_{0};  // the futex the thread sleeps on
    std::thread thread_;
};

}  // namespace kestrova
