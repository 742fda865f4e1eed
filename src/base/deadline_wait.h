#pragma once

#include <atomic>
#include <cstdint>

namespace kestrova {

// The monotonic clock, in nanoseconds.
std::int64_t MonotonicNowNs();

// Sleeps until `deadlineNs` on the monotonic clock, or until `word` no longer holds `seen` or
// WakeWaiters(word) is called; it may also return early, so the caller looks again. One system
// call, a futex wait to an absolute time: a condition variable's timed wait takes two, and a
// thread that wakes once a second all day should cost as little as it can.
void WaitUntil(std::atomic<std::uint32_t>& word, std::uint32_t seen, std::int64_t deadlineNs);

// Wakes every thread in WaitUntil on `word`.
void WakeWaiters(std::atomic<std::uint32_t>& word);

}  // namespace kestrova
