#pragma once

#include <chrono>
#include <memory>

#include "base/steady_ticker.h"
#include "platform/gui/window_loop_watch.h"

namespace kestrova {

class MainController;

// The metering tick on a thread of its own, so that a second in which nothing in sight changes
// does not wake the windows' event loop at all: the program's everyday cost, minimised or in
// the tray, is then the meter's own work; and so that nothing the window thread does (a handler
// that blocks, events that never let its loop sleep) holds the tick up: the tick takes only the
// meter lock, which the window thread holds for moments. Each time the window thread's loop is
// about to sleep it notes for the tick what is in sight. Where that loop cannot be watched (not
// GLib's), the window's timer goes on ticking as before.
class TickThread {
public:
    explicit TickThread(MainController& controller,
                        std::chrono::milliseconds interval = std::chrono::seconds(1));
    // Stops the thread.
    ~TickThread();
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;

    bool Running() const { return ticker_ != nullptr; }

private:
    std::unique_ptr<WindowLoopWatch> watch_;
    std::unique_ptr<SteadyTicker> ticker_;
};

}  // namespace kestrova
