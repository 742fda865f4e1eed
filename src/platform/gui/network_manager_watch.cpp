#include "platform/gui/network_manager_watch.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>
#include <chrono>

namespace kestrova {

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kDevicesPrefix = QStringLiteral("/org/freedesktop/NetworkManager/Devices/");
constexpr std::chrono::milliseconds kSettleTime{1000};
// How long the flags from before a restart stand in for the "unknown" of its first moments.
constexpr std::chrono::seconds kReturnTime{30};

bool Definite(const std::optional<MeteredFlag>& flag) {
    return flag && *flag != MeteredFlag::Unknown;
}

std::optional<MeteredFlag> FlagOf(const QVariant& value) {
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (!ok || number > static_cast<uint>(MeteredFlag::GuessNo)) return std::nullopt;
    return static_cast<MeteredFlag>(number);
}

QVariantMap MapOf(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value);
    return value.toMap();
}

}  // namespace

NetworkManagerWatch::NetworkManagerWatch() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return;
    forgetBeforeReturn_ = new QTimer(this);
    forgetBeforeReturn_->setSingleShot(true);
    forgetBeforeReturn_->setInterval(kReturnTime);
    connect(forgetBeforeReturn_, &QTimer::timeout, this, [this] {
        beforeReturn_.clear();
        ++changes_;
    });
    watch_ = new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watch_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // Gone: what it said last stays. Back or replaced: everything is asked again,
                // and once more a moment later: the signals it sends just after taking its
                // name may reach the bus before Qt knows the new owner, and are then dropped.
                if (newOwner.isEmpty()) return;
                forgetBeforeReturn_->start();
                AskDevices();
                QTimer::singleShot(kSettleTime, this, [this] { AskDevices(); });
            });
    bus.connect(kService, kManagerPath, kManagerInterface, QStringLiteral("DeviceAdded"), this,
                SLOT(DeviceAdded(QDBusObjectPath)));
    bus.connect(kService, kManagerPath, kManagerInterface, QStringLiteral("DeviceRemoved"), this,
                SLOT(DeviceRemoved(QDBusObjectPath)));
    // The devices' changes, on any object: the bus passes on only those of the device
    // interface (a Wi-Fi access point's strength changes every few seconds). NetworkManager
    // sends the standard signal, and older versions (and test doubles) one on the device's own
    // interface too.
    bus.connect(kService, QString(), kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                QStringList{kDeviceInterface}, QStringLiteral("sa{sv}as"), this,
                SLOT(PropertiesChanged(QDBusMessage)));
    bus.connect(kService, QString(), kDeviceInterface, QStringLiteral("PropertiesChanged"), this,
                SLOT(LegacyPropertiesChanged(QDBusMessage)));
    AskDevices();
}

NetworkManagerWatch::~NetworkManagerWatch() = default;

std::optional<MeteredFlag> NetworkManagerWatch::Of(const std::string& interfaceName) const {
    // A modem's device is its control port; the link that carries the bytes is its IP
    // interface, which then wins over a device of that name.
    std::optional<MeteredFlag> flag;
    for (const auto& [path, device] : devices_) {
        if (!device.metered) continue;
        if (device.ipInterface == interfaceName) {
            flag = device.metered;
            break;
        }
        if (device.interfaceName == interfaceName) flag = device.metered;
    }
    if (Definite(flag)) return flag;
    const auto before = beforeReturn_.find(interfaceName);
    return before != beforeReturn_.end() ? before->second : flag;
}

void NetworkManagerWatch::AskDevices() {
    const int round = ++round_;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface,
                                                       QStringLiteral("GetDevices"));
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, round](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                const QDBusPendingReply<QList<QDBusObjectPath>> reply = *answer;
                if (round != round_ || reply.isError()) return;
                // What NetworkManager says now replaces what it said before it went.
                if (forgetBeforeReturn_->isActive()) {
                    for (const auto& [path, device] : devices_) {
                        if (!Definite(device.metered)) continue;
                        if (!device.interfaceName.empty())
                            beforeReturn_.insert_or_assign(device.interfaceName, *device.metered);
                        if (!device.ipInterface.empty())
                            beforeReturn_.insert_or_assign(device.ipInterface, *device.metered);
                    }
                }
                devices_.clear();
                ++changes_;
                for (const QDBusObjectPath& device : reply.value()) AskDevice(device.path());
            });
}

void NetworkManagerWatch::AskDevice(const QString& path) {
    const int round = round_;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kPropertiesInterface,
                                                       QStringLiteral("GetAll"));
    call << kDeviceInterface;
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, round, path](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                const QDBusPendingReply<QVariantMap> reply = *answer;
                if (round != round_ || reply.isError()) return;
                Take(path, reply.value());
            });
}

void NetworkManagerWatch::Take(const QString& path, const QVariantMap& properties) {
    Device& device = devices_[path];
    if (const auto it = properties.find(QStringLiteral("Interface")); it != properties.end())
        device.interfaceName = it->toString().toStdString();
    if (const auto it = properties.find(QStringLiteral("IpInterface")); it != properties.end())
        device.ipInterface = it->toString().toStdString();
    if (const auto it = properties.find(QStringLiteral("Metered")); it != properties.end())
        device.metered = FlagOf(*it);
    ++changes_;
}

void NetworkManagerWatch::DeviceAdded(const QDBusObjectPath& device) {
    AskDevice(device.path());
}

void NetworkManagerWatch::DeviceRemoved(const QDBusObjectPath& device) {
    if (devices_.erase(device.path()) > 0) ++changes_;
}

void NetworkManagerWatch::PropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || arguments.at(0).toString() != kDeviceInterface) return;
    if (!message.path().startsWith(kDevicesPrefix)) return;
    Take(message.path(), MapOf(arguments.at(1)));
}

void NetworkManagerWatch::LegacyPropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.isEmpty() || !message.path().startsWith(kDevicesPrefix)) return;
    Take(message.path(), MapOf(arguments.at(0)));
}

}  // namespace kestrova
