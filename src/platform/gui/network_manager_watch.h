#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "meter/metered_flags.h"

class QDBusMessage;
class QDBusServiceWatcher;
class QTimer;

namespace kestrova {

// NetworkManager's devices with their `Interface`, `IpInterface` and `Metered`, learnt on the
// system bus without ever waiting for it: every device once the bus is connected and whenever
// NetworkManager appears, then each change from its signals (`DeviceAdded`, `DeviceRemoved`,
// `PropertiesChanged`). Nothing is asked per second; Of() looks in what is known.
// While NetworkManager is away (restarted by an upgrade) the last flags stay, so the links it
// left as they were are counted on. Once it is back, a link keeps the flag it had until the
// new NetworkManager has answered for it: a device that has not answered yet (a slow or stuck
// `GetAll`, asked again after a failure) keeps it for as long as that lasts; one that answered
// "unknown", as a device it has not taken up again does, keeps it for a while. Only its own
// answer, or its removal, changes a flag. Without NetworkManager from the start nothing is
// known.
// Thread: the window thread calls everything but Of(), which the tick calls while it holds
// the window thread's lock.
class NetworkManagerWatch : public QObject, public MeteredFlags {
    Q_OBJECT

public:
    NetworkManagerWatch();
    ~NetworkManagerWatch() override;

    // Starts watching on the system bus, once it is connected.
    void Start(const QDBusConnection& bus);

    std::optional<MeteredFlag> Of(const std::string& interfaceName) const override;

    // Grows with each change of what is known: for tests and the windows that list links.
    int Changes() const { return changes_; }

private slots:
    void DeviceAdded(const QDBusMessage& message);
    void DeviceRemoved(const QDBusMessage& message);
    void PropertiesChanged(const QDBusMessage& message);
    void LegacyPropertiesChanged(const QDBusMessage& message);

private:
    struct Device {
        std::string interfaceName;
        std::string ipInterface;
        std::optional<MeteredFlag> metered;
        bool answered = false;  // its GetAll has answered (or said it has no such device)
    };
    // A flag said before NetworkManager last came back, by link name; `until` is set once the
    // new one has answered without a flag for that link.
    struct Earlier {
        MeteredFlag flag;
        std::optional<std::chrono::steady_clock::time_point> until;
    };
    void Returned();
    void AskDevices();
    void AskDevice(const QString& path);
    void Take(const QString& path, const QVariantMap& properties);
    void Changed(const QString& path, const QVariantMap& properties);
    void Answered(const Device& device);
    void Forget(const std::string& interfaceName);
    void CheckAllAnswered();
    void ForgetDue();

    QDBusConnection bus_{QString()};
    QDBusServiceWatcher* watch_ = nullptr;
    std::map<QString, Device> devices_;  // by object path, as the running NetworkManager said
    std::map<std::string, Earlier> beforeReturn_;
    QTimer* forgetTimer_ = nullptr;
    bool listed_ = false;  // the running NetworkManager answered GetDevices
    // Answers to questions asked before NetworkManager last came are dropped.
    int round_ = 0;
    int changes_ = 0;
};

}  // namespace kestrova
