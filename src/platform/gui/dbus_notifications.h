#pragma once

#include <QDBusConnection>
#include <QObject>

#include "notification/desktop_notifications.h"

namespace kestrova {

// The desktop's notifications over the session bus, called without waiting: the reply comes
// back on the window thread, and an error (no service, no bus) hands the message to
// `undelivered`, as does a notification while the session bus is not connected yet.
// Thread: the window thread.
class DbusNotifications : public QObject, public DesktopNotifications {
public:
    // The session bus, once it is connected.
    void Start(const QDBusConnection& bus) { bus_ = bus; }
    void Notify(const std::string& title, const std::string& text,
                std::function<void()> undelivered) override;

private:
    QDBusConnection bus_{QString()};
};

}  // namespace kestrova
