#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <map>
#include <optional>
#include <string>

#include "meter/metered_flags.h"

class QDBusMessage;
class QDBusObjectPath;
class QDBusServiceWatcher;
class QTimer;

namespace kestrova {

// NetworkManager's devices with their `Interface`, `IpInterface` and `Metered`, learnt on the
// system bus without ever waiting for it: every device at start and whenever NetworkManager
// appears, then each change from its signals (`DeviceAdded`, `DeviceRemoved`,
// `PropertiesChanged`). Nothing is asked per second; Of() looks in what is known.
// While NetworkManager is away (restarted by an upgrade) the last flags stay, so the links it
// left as they were are counted on, and for a while after it is back they stand in for the
// "unknown" it reports until it has taken its devices up again. Without NetworkManager from the
// start nothing is known.
class NetworkManagerWatch : public QObject, public MeteredFlags {
    Q_OBJECT

public:
    NetworkManagerWatch();
    ~NetworkManagerWatch() override;

    std::optional<MeteredFlag> Of(const std::string& interfaceName) const override;

    // Grows with each change of what is known: for tests and the windows that list links.
    int Changes() const { return changes_; }

private slots:
    void DeviceAdded(const QDBusObjectPath& device);
    void DeviceRemoved(const QDBusObjectPath& device);
    void PropertiesChanged(const QDBusMessage& message);
    void LegacyPropertiesChanged(const QDBusMessage& message);

private:
    struct Device {
        std::string interfaceName;
        std::string ipInterface;
        std::optional<MeteredFlag> metered;
    };
    void AskDevices();
    void AskDevice(const QString& path);
    void Take(const QString& path, const QVariantMap& properties);

    QDBusServiceWatcher* watch_ = nullptr;
    std::map<QString, Device> devices_;  // by object path
    // The flags it said yes or no to before it last came back, by link name, for a while.
    std::map<std::string, MeteredFlag> beforeReturn_;
    QTimer* forgetBeforeReturn_ = nullptr;
    // Answers to questions asked before NetworkManager last came are dropped.
    int round_ = 0;
    int changes_ = 0;
};

}  // namespace kestrova
