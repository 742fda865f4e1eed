#pragma once

#include <QObject>

#include "notification/desktop_notifications.h"

namespace kestrova {

// The desktop's notifications over the session bus, called without waiting: the reply comes
// back on the window thread, and an error (no service, no bus) hands the message to
// `undelivered`.
class DbusNotifications : public QObject, public DesktopNotifications {
public:
    void Notify(const std::string& title, const std::string& text,
                std::function<void()> undelivered) override;
};

}  // namespace kestrova
