/*
 * Wraps the Linux futex call on a 32-bit atomic word. WaitUntil sleeps while the word still holds
 * the value the caller saw, up to an absolute deadline on the monotonic clock that MonotonicNowNs
 * reads. WakeWaiters wakes every sleeper on the same word.
 */
#include "base/deadline_wait.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <climits>

namespace kestrova {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t),
              "the futex is the atomic's own word");

std::int64_t MonotonicNowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void WaitUntil(std::atomic<std::uint32_t>& word, std::uint32_t seen, std::int64_t deadlineNs) {
    // Splits the deadline back into parts, so 2000000005 becomes 2 s and 5 ns. The call's result
    // is dropped: a timeout, a signal or a changed word all just return.
    const timespec at = {static_cast<time_t>(deadlineNs / 1'000'000'000),
                         static_cast<long>(deadlineNs % 1'000'000'000)};
    // FUTEX_WAIT_BITSET takes an absolute time on the monotonic clock.
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word),
            FUTEX_WAIT_BITSET | FUTEX_PRIVATE_FLAG, seen, &at, nullptr, FUTEX_BITSET_MATCH_ANY);
}

void WakeWaiters(std::atomic<std::uint32_t>& word) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE | FUTEX_PRIVATE_FLAG,
            INT_MAX, nullptr, nullptr, 0);
}

}  // namespace kestrova
