#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "base/thread_check.h"

namespace kestrova {

// The window thread's hold on the windows and on everything they share with the meter. The
// window thread holds it at all times except while its event loop sleeps waiting for the next
// event (also in the nested loop of a modal box or a native file dialog), so that another
// thread that takes it runs between two of the window thread's events, never beside one. Such
// a thread may read and change what the windows read; it must not paint, start timers or
// create objects of the window thread: it asks the window thread for that with a queued call.
//
// Built on GLib's main loop, which Qt's event loop is on Linux desktops: the loop's poll is
// wrapped so that the lock is let go for as long as the poll may sleep. A loop that never
// sleeps (one event ready after the other) still hands the lock over at its next poll to a
// thread that waits for it, so such a thread waits for one event at most.
//
// Called from the window thread (Install, the destructor, ReleasedDuring) and from one other
// thread (lock, unlock).
class WindowThreadLock {
public:
    // Called on the window thread, once its application exists. Null where its event loop is
    // not GLib's: then nothing runs apart from the window thread.
    static std::unique_ptr<WindowThreadLock> Install();
    ~WindowThreadLock();
    WindowThreadLock(const WindowThreadLock&) = delete;
    WindowThreadLock& operator=(const WindowThreadLock&) = delete;

    // Another thread's, as for a std::mutex (std::lock_guard takes it). While it is installed
    // the thread checks (base/thread_check.h) know the window thread and who holds the lock.
    void lock();
    void unlock() {
        thread_check::NoteLockHeld(false);
        mutex_.unlock();
    }

    // On the window thread outside the event loop: lets go while `wait` runs (a join of a
    // thread that takes the lock), and holds it again after.
    void ReleasedDuring(const std::function<void()>& wait);

private:
    WindowThreadLock() = default;

    // On the window thread, between two events: lets go for another thread that waits.
    void HandOver();

    std::mutex mutex_;
    std::atomic<int> waiting_{0};           // threads in lock()
    std::atomic<std::uint32_t> taken_{0};   // counts the other threads' takes: a futex word
    std::atomic<bool> handingOver_{false};  // the window thread waits in HandOver
    std::thread::id windowThread_;
    void* context_ = nullptr;   // the GLib main context hooked
    void* loopPoll_ = nullptr;  // its poll function before
    friend struct WindowThreadPoll;
};

}  // namespace kestrova
