/*
 * Sends each notification as an asynchronous Notify call on the session bus, and calls
 * `undelivered` when the call fails or no bus is connected yet.
 */
#include "platform/gui/dbus_notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace kestrova {

namespace {

const QString kAppId = QStringLiteral("org.kestrova.Kestrova");
constexpr int kShownMs = 10000;

}  // namespace

void DbusNotifications::Notify(const std::string& title, const std::string& text,
                               std::function<void()> undelivered) {
    if (!bus_.isConnected()) {
        // Posted rather than called, so `undelivered` always runs after Notify returns, as it does
        // when the call fails.
        if (undelivered) QTimer::singleShot(0, this, std::move(undelivered));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kAppId},
                            {QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
    // Notify's arguments in order: application name, 0 to replace no earlier notification, icon,
    // summary, body, no actions, hints, and expiry in milliseconds.
    call << QStringLiteral("Kestrova") << 0u << kAppId << QString::fromStdString(title)
         << QString::fromStdString(text) << QStringList() << hints << kShownMs;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [undelivered = std::move(undelivered)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                // A successful reply's notification id is not kept.
                if (finished->isError() && undelivered) undelivered();
            });
}

}  // namespace kestrova
