#include "platform/gui/window_thread_lock.h"

#include <glib.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include "base/deadline_wait.h"

namespace kestrova {

namespace {

WindowThreadLock* installed = nullptr;

}  // namespace

// GLib calls the poll function with its context unlocked, between the dispatch of one round of
// events and the next; only the window thread's own call is wrapped (no other thread runs this
// context, but nothing is assumed). A poll that cannot sleep keeps the lock, unless another
// thread waits for it.
struct WindowThreadPoll {
    static gint Poll(GPollFD* fds, guint count, gint timeout) {
        WindowThreadLock* lock = installed;
        const auto poll = reinterpret_cast<GPollFunc>(lock->loopPoll_);
        if (std::this_thread::get_id() != lock->windowThread_) return poll(fds, count, timeout);
        if (timeout == 0) {
            lock->HandOver();
            return poll(fds, count, timeout);
        }
        lock->mutex_.unlock();
        const gint ready = poll(fds, count, timeout);
        lock->mutex_.lock();
        return ready;
    }
};

std::unique_ptr<WindowThreadLock> WindowThreadLock::Install() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (installed != nullptr || dispatcher == nullptr ||
        QThread::currentThread() != QCoreApplication::instance()->thread() ||
        !dispatcher->inherits("QEventDispatcherGlib"))
        return nullptr;
    // Qt's loop on the application's thread runs GLib's default context.
    GMainContext* context = g_main_context_default();
    std::unique_ptr<WindowThreadLock> lock(new WindowThreadLock);
    lock->mutex_.lock();
    lock->windowThread_ = std::this_thread::get_id();
    thread_check::SetWindowThread(lock->windowThread_);
    lock->context_ = context;
    lock->loopPoll_ = reinterpret_cast<void*>(g_main_context_get_poll_func(context));
    installed = lock.get();
    g_main_context_set_poll_func(context, &WindowThreadPoll::Poll);
    return lock;
}

WindowThreadLock::~WindowThreadLock() {
    g_main_context_set_poll_func(static_cast<GMainContext*>(context_),
                                 reinterpret_cast<GPollFunc>(loopPoll_));
    installed = nullptr;
    thread_check::SetWindowThread({});
    mutex_.unlock();
}

void WindowThreadLock::lock() {
    waiting_.fetch_add(1, std::memory_order_acq_rel);
    mutex_.lock();
    waiting_.fetch_sub(1, std::memory_order_acq_rel);
    thread_check::NoteLockHeld(true);
    taken_.fetch_add(1, std::memory_order_release);
    // Set before the window thread let go, so seen here: a tick that found the lock free
    // makes no system call for it.
    if (handingOver_.load(std::memory_order_acquire)) WakeWaiters(taken_);
}

void WindowThreadLock::HandOver() {
    if (waiting_.load(std::memory_order_acquire) == 0) return;
    const std::uint32_t seen = taken_.load(std::memory_order_acquire);
    handingOver_.store(true, std::memory_order_release);
    mutex_.unlock();
    // A mutex let go and taken again at once would most often stay here: the window thread
    // waits until the other has it (a bound keeps a waiter that went away from stalling us).
    constexpr std::int64_t kLongestWaitNs = 100'000'000;
    const std::int64_t until = MonotonicNowNs() + kLongestWaitNs;
    while (taken_.load(std::memory_order_acquire) == seen && MonotonicNowNs() < until)
        WaitUntil(taken_, seen, until);
    mutex_.lock();
    handingOver_.store(false, std::memory_order_release);
}

void WindowThreadLock::ReleasedDuring(const std::function<void()>& wait) {
    mutex_.unlock();
    wait();
    mutex_.lock();
}

}  // namespace kestrova
