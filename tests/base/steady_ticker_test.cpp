#include "base/steady_ticker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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

}  // namespace
}  // namespace kestrova
