#pragma once

#include <functional>
#include <string>

namespace kestrova {

// The desktop's notifications (org.freedesktop.Notifications): a message that shows whether or
// not the desktop has a tray.
class DesktopNotifications {
public:
    virtual ~DesktopNotifications() = default;

    // Hands the notification to the desktop and returns at once. `undelivered` runs later, on
    // the window thread, when the desktop has no notification service or refused it.
    virtual void Notify(const std::string& title, const std::string& text,
                        std::function<void()> undelivered) = 0;
};

}  // namespace kestrova
