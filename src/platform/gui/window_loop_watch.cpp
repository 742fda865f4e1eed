#include "platform/gui/window_loop_watch.h"

#include <glib.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include "base/thread_check.h"

namespace kestrova {

namespace {

WindowLoopWatch* installed = nullptr;

}  // namespace

// GLib calls the poll function between the dispatch of one round of events and the next; a
// poll with a timeout of 0 only looks, and more events are ready at once.
struct WindowLoopPoll {
    static gint Poll(GPollFD* fds, guint count, gint timeout) {
        WindowLoopWatch* watch = installed;
        const auto poll = reinterpret_cast<GPollFunc>(watch->loopPoll_);
        if (timeout != 0 && !watch->running_ &&
            std::this_thread::get_id() == watch->windowThread_) {
            watch->running_ = true;
            watch->beforeSleep_();
            watch->running_ = false;
        }
        return poll(fds, count, timeout);
    }
};

std::unique_ptr<WindowLoopWatch> WindowLoopWatch::Install(std::function<void()> beforeSleep) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (installed != nullptr || dispatcher == nullptr ||
        QThread::currentThread() != QCoreApplication::instance()->thread() ||
        !dispatcher->inherits("QEventDispatcherGlib"))
        return nullptr;
    // Qt's loop on the application's thread runs GLib's default context.
    GMainContext* context = g_main_context_default();
    std::unique_ptr<WindowLoopWatch> watch(new WindowLoopWatch);
    watch->beforeSleep_ = std::move(beforeSleep);
    watch->windowThread_ = std::this_thread::get_id();
    thread_check::SetWindowThread(watch->windowThread_);
    watch->context_ = context;
    watch->loopPoll_ = reinterpret_cast<void*>(g_main_context_get_poll_func(context));
    installed = watch.get();
    g_main_context_set_poll_func(context, &WindowLoopPoll::Poll);
    return watch;
}

WindowLoopWatch::~WindowLoopWatch() {
    g_main_context_set_poll_func(static_cast<GMainContext*>(context_),
                                 reinterpret_cast<GPollFunc>(loopPoll_));
    installed = nullptr;
    thread_check::SetWindowThread({});
}

}  // namespace kestrova
