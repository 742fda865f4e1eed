#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace kestrova {

// A watch on the window thread's event loop: each time the loop is about to sleep waiting for
// the next event (also in the nested loop of a modal box or a native file dialog), once every
// event ready has been handled, it runs `beforeSleep` on the window thread. That is where the
// window thread notes, for the tick thread, what is in sight: whatever changed it came through
// an event, and the loop sleeps after each round of them. While it is installed the thread
// checks (base/thread_check.h) know the window thread.
//
// Built on GLib's main loop, which Qt's event loop is on Linux desktops: the loop's poll is
// wrapped. Called from the window thread only.
class WindowLoopWatch {
public:
    // Called on the window thread, once its application exists. Null where its event loop is
    // not GLib's: then nothing runs apart from the window thread.
    static std::unique_ptr<WindowLoopWatch> Install(std::function<void()> beforeSleep);
    ~WindowLoopWatch();
    WindowLoopWatch(const WindowLoopWatch&) = delete;
    WindowLoopWatch& operator=(const WindowLoopWatch&) = delete;

private:
    WindowLoopWatch() = default;

    std::function<void()> beforeSleep_;
    std::thread::id windowThread_;
    bool running_ = false;      // beforeSleep_ runs: a loop nested in it does not run it again
    void* context_ = nullptr;   // the GLib main context hooked
    void* loopPoll_ = nullptr;  // its poll function before
    friend struct WindowLoopPoll;
};

}  // namespace kestrova
