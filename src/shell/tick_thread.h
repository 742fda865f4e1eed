#pragma once

#include <chrono>
#include <memory>

#include "base/steady_ticker.h"
#include "platform/gui/window_thread_lock.h"

namespace kestrova {

class MainController;

// The metering tick on a thread of its own, so that a second in which nothing in sight changes
// does not wake the windows' event loop at all: the program's everyday cost, minimised or in
// the tray, is then the meter's own work. Where the window thread's loop cannot be locked (not
// GLib's), the window's timer goes on ticking as before.
class TickThread {
public:
    explicit TickThread(MainController& controller,
                        std::chrono::milliseconds interval = std::chrono::seconds(1));
    // Stops the thread; the window thread lets go of its lock meanwhile.
    ~TickThread();
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;

    bool Running() const { return ticker_ != nullptr; }

private:
    std::unique_ptr<WindowThreadLock> lock_;
    std::unique_ptr<SteadyTicker> ticker_;
};

}  // namespace kestrova
