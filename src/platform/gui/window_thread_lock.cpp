#include "platform/gui/window_thread_lock.h"

#include <glib.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace kestrova {

namespace {

WindowThreadLock* installed = nullptr;

}  // namespace

// GLib calls the poll function with its context unlocked; only the window thread's own call is
// wrapped (no other thread runs this context, but nothing is assumed), and a poll that cannot
// sleep keeps the lock.
struct WindowThreadPoll {
    static gint Poll(GPollFD* fds, guint count, gint timeout) {
        WindowThreadLock* lock = installed;
        const auto poll = reinterpret_cast<GPollFunc>(lock->loopPoll_);
        if (timeout == 0 || std::this_thread::get_id() != lock->windowThread_)
            return poll(fds, count, timeout);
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

void WindowThreadLock::ReleasedDuring(const std::function<void()>& wait) {
    mutex_.unlock();
    wait();
    mutex_.lock();
}

}  // namespace kestrova
