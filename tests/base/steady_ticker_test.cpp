#include "base/steady_ticker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "base/deadline_wait.h"

namespace kestrova {
namespace {

// It ticks on a thread of its own until stopped, and not once after Stop returned.
TEST(SteadyTickerTest, TicksUntilStopped) {
    std::atomic<int> ticks{0};
    std::atomic<bool> onItsOwnThread{true};
    const std::thread::id here = std::this_thread::get_id();
    SteadyTicker ticker(std::chrono::milliseconds(2), [&] {
        if (std::this_thread::get_id() == here) onItsOwnThread = false;
        ++ticks;
    });
    ticker.Start();
    for (int waited = 0; ticks < 5 && waited < 10000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ticker.Stop();
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(onItsOwnThread);
    const int atStop = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks, atStop);
    EXPECT_FALSE(ticker.Running());
}

// A tick late by less than an interval keeps the grid: those after it come on the whole
// intervals from the start, not an interval after the late one.
TEST(SteadyTickerTest, ALateTickKeepsTheGrid) {
    constexpr std::int64_t kIntervalNs = 100'000'000;
    std::mutex mutex;
    std::vector<std::int64_t> at;
    SteadyTicker ticker(std::chrono::milliseconds(100), [&] {
        std::size_t count = 0;
        {
            const std::lock_guard hold(mutex);
            at.push_back(MonotonicNowNs());
            count = at.size();
        }
        // The third tick comes half an interval late.
        if (count == 2) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    });
    ticker.Start();
    for (int waited = 0; waited < 5000; ++waited) {
        {
            const std::lock_guard hold(mutex);
            if (at.size() >= 8) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ticker.Stop();
    ASSERT_GE(at.size(), 8u);
    for (std::size_t k = 4; k < 8; ++k) {
        const std::int64_t offGrid = at[k] - at[0] - static_cast<std::int64_t>(k) * kIntervalNs;
        EXPECT_LT(std::abs(offGrid), kIntervalNs / 4)
            << "tick " << k << " " << offGrid / 1'000'000 << " ms off the grid";
    }
}

}  // namespace
}  // namespace kestrova
