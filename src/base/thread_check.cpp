/*
 * Keeps the named window thread in one atomic and, for each thread, whether that thread holds the
 * meter lock. Each check compares the caller with these and, on a broken rule, calls whichever
 * handler is set now, which starts as print-and-abort.
 */
#include "base/thread_check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace kestrova::thread_check {

namespace {

std::atomic<std::thread::id> windowThread{};
thread_local bool lockHeldHere = false;

void Abort(const char* object, const char* rule) {
    std::fprintf(stderr, "thread check: %s is %s, called from another thread\n", object, rule);
    std::abort();
}

std::atomic<FailureHandler> failure{&Abort};

// The window thread when one is named: is the caller it?
bool OnWindowThread(const std::thread::id named) {
    // A default id means no window thread is named, and then every caller counts as on the window
    // thread.
    return named == std::thread::id() || named == std::this_thread::get_id();
}

}  // namespace

void SetWindowThread(std::thread::id thread) {
    windowThread.store(thread);
}

void NoteLockHeld(bool held) {
    lockHeldHere = held;
}

FailureHandler SetFailureHandler(FailureHandler handler) {
    return failure.exchange(handler != nullptr ? handler : &Abort);
}

void WindowThreadOnly(const char* object) {
    if (!OnWindowThread(windowThread.load(std::memory_order_relaxed)))
        failure.load()(object, "window thread only");
}

void UnderMeterLock(const char* object) {
    // With no window thread named, this passes even when the calling thread has not noted the lock
    // as held.
    if (!lockHeldHere && windowThread.load(std::memory_order_relaxed) != std::thread::id())
        failure.load()(object, "under the meter lock");
}

void WindowThreadOrMeterLock(const char* object) {
    if (!lockHeldHere && !OnWindowThread(windowThread.load(std::memory_order_relaxed)))
        failure.load()(object, "window thread or meter lock");
}

}  // namespace kestrova::thread_check
