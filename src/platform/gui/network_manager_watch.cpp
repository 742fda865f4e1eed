#include "platform/gui/network_manager_watch.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>
#include <algorithm>

namespace kestrova {

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kDevicesPrefix = QStringLiteral("/org/freedesktop/NetworkManager/Devices/");
constexpr std::chrono::milliseconds kSettleTime{1000};
// How long a flag from before a restart stands in for the "unknown" the new NetworkManager
// says of a device it has not taken up yet.
constexpr std::chrono::seconds kReturnTime{30};
// A question that got no answer (NetworkManager busy or stuck) is asked again after this.
constexpr std::chrono::seconds kRetryTime{5};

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

// No answer came: the question is worth asking again. Anything else is the bus's or
// NetworkManager's own word.
bool Unanswered(const QDBusError& error) {
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
           error.type() == QDBusError::TimedOut;
}

QString PathOf(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    return arguments.isEmpty() ? QString() : arguments.at(0).value<QDBusObjectPath>().path();
}

}  // namespace

NetworkManagerWatch::NetworkManagerWatch() {
    forgetTimer_ = new QTimer(this);
    forgetTimer_->setSingleShot(true);
    connect(forgetTimer_, &QTimer::timeout, this, &NetworkManagerWatch::ForgetDue);
}

NetworkManagerWatch::~NetworkManagerWatch() = default;

void NetworkManagerWatch::Start(const QDBusConnection& bus) {
    if (!bus.isConnected() || watch_) return;
    bus_ = bus;
    watch_ =
        new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watch_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // Gone: what it said last stays. Back or replaced: everything is asked again,
                // and once more a moment later: the signals it sends just after taking its
                // name may reach the bus before Qt knows the new owner, and are then dropped.
                if (newOwner.isEmpty()) return;
                Returned();
                AskDevices();
                QTimer::singleShot(kSettleTime, this, [this] { AskDevices(); });
            });
    // The slots take the whole message, as the others do: connected with a typed argument,
    // these two never took effect.
    bus_.connect(kService, kManagerPath, kManagerInterface, QStringLiteral("DeviceAdded"), this,
                 SLOT(DeviceAdded(QDBusMessage)));
    bus_.connect(kService, kManagerPath, kManagerInterface, QStringLiteral("DeviceRemoved"), this,
                 SLOT(DeviceRemoved(QDBusMessage)));
    // The devices' changes, on any object: the bus passes on only those of the device
    // interface (a Wi-Fi access point's strength changes every few seconds). NetworkManager
    // sends the standard signal, and older versions (and test doubles) one on the device's own
    // interface too.
    bus_.connect(kService, QString(), kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                 QStringList{kDeviceInterface}, QStringLiteral("sa{sv}as"), this,
                 SLOT(PropertiesChanged(QDBusMessage)));
    bus_.connect(kService, QString(), kDeviceInterface, QStringLiteral("PropertiesChanged"), this,
                 SLOT(LegacyPropertiesChanged(QDBusMessage)));
    AskDevices();
}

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
    return before != beforeReturn_.end() ? before->second.flag : flag;
}

void NetworkManagerWatch::Returned() {
    // The object paths of the NetworkManager that went mean nothing to the new one: what it
    // said is kept by link name until the new one has answered for that link.
    ++round_;
    for (const auto& [path, device] : devices_) {
        if (!Definite(device.metered)) continue;
        for (const std::string& name : {device.interfaceName, device.ipInterface})
            if (!name.empty()) beforeReturn_.insert_or_assign(name, Earlier{*device.metered, {}});
    }
    for (auto& [name, earlier] : beforeReturn_) earlier.until.reset();
    devices_.clear();
    listed_ = false;
    ++changes_;
}

void NetworkManagerWatch::AskDevices() {
    const int round = round_;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface,
                                                       QStringLiteral("GetDevices"));
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, round](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                const QDBusPendingReply<QList<QDBusObjectPath>> reply = *answer;
                if (round != round_) return;
                if (reply.isError()) {
                    if (Unanswered(reply.error()))
                        QTimer::singleShot(kRetryTime, this, [this, round] {
                            if (round == round_) AskDevices();
                        });
                    return;
                }
                // Devices it no longer lists are gone; new ones are asked about.
                std::map<QString, Device> listed;
                for (const QDBusObjectPath& device : reply.value()) {
                    const auto known = devices_.find(device.path());
                    if (known != devices_.end()) {
                        listed.insert(*known);
                    } else {
                        listed[device.path()];
                        AskDevice(device.path());
                    }
                }
                devices_ = std::move(listed);
                listed_ = true;
                ++changes_;
                CheckAllAnswered();
            });
}

void NetworkManagerWatch::AskDevice(const QString& path) {
    const int round = round_;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kPropertiesInterface,
                                                       QStringLiteral("GetAll"));
    call << kDeviceInterface;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, round, path](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                const QDBusPendingReply<QVariantMap> reply = *answer;
                if (round != round_) return;
                const auto device = devices_.find(path);
                if (device == devices_.end()) return;  // removed meanwhile
                if (reply.isError()) {
                    // No answer changes nothing: the link keeps its flag, and is asked again.
                    if (Unanswered(reply.error())) {
                        QTimer::singleShot(kRetryTime, this, [this, round, path] {
                            if (round == round_ && devices_.count(path) > 0) AskDevice(path);
                        });
                        return;
                    }
                    device->second.answered = true;  // no such device: NetworkManager's word
                    CheckAllAnswered();
                    return;
                }
                Take(path, reply.value());
                device->second.answered = true;
                Answered(device->second);
                CheckAllAnswered();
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
    // A yes or no of the running NetworkManager replaces what the one before said.
    if (Definite(device.metered)) {
        Forget(device.interfaceName);
        Forget(device.ipInterface);
    }
    ++changes_;
}

void NetworkManagerWatch::Answered(const Device& device) {
    // An answer without a yes or no (a device not taken up yet): the flag from before stands
    // for a while, then the answer holds.
    for (const std::string& name : {device.interfaceName, device.ipInterface}) {
        const auto earlier = beforeReturn_.find(name);
        if (earlier != beforeReturn_.end() && !earlier->second.until)
            earlier->second.until = std::chrono::steady_clock::now() + kReturnTime;
    }
    ForgetDue();
}

void NetworkManagerWatch::Forget(const std::string& interfaceName) {
    if (!interfaceName.empty() && beforeReturn_.erase(interfaceName) > 0) ++changes_;
}

void NetworkManagerWatch::CheckAllAnswered() {
    // Once every device it lists has answered, a link none of them is has no device any more:
    // its flag stands for a while, as a device may still be added for it.
    if (!listed_ || beforeReturn_.empty()) return;
    if (std::any_of(devices_.begin(), devices_.end(),
                    [](const auto& device) { return !device.second.answered; }))
        return;
    const auto until = std::chrono::steady_clock::now() + kReturnTime;
    for (auto& [name, earlier] : beforeReturn_)
        if (!earlier.until) earlier.until = until;
    ForgetDue();
}

void NetworkManagerWatch::ForgetDue() {
    const auto now = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> next;
    for (auto it = beforeReturn_.begin(); it != beforeReturn_.end();) {
        if (it->second.until && *it->second.until <= now) {
            it = beforeReturn_.erase(it);
            ++changes_;
            continue;
        }
        if (it->second.until && (!next || *it->second.until < *next)) next = it->second.until;
        ++it;
    }
    if (!next) {
        forgetTimer_->stop();
        return;
    }
    forgetTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(*next - now) +
                        std::chrono::milliseconds(1));
}

void NetworkManagerWatch::DeviceAdded(const QDBusMessage& message) {
    const QString path = PathOf(message);
    if (!path.startsWith(kDevicesPrefix)) return;
    devices_[path].answered = false;
    AskDevice(path);
}

void NetworkManagerWatch::DeviceRemoved(const QDBusMessage& message) {
    const auto device = devices_.find(PathOf(message));
    if (device == devices_.end()) return;
    // NetworkManager's word that the link is gone: no flag from before stands for it either.
    Forget(device->second.interfaceName);
    Forget(device->second.ipInterface);
    devices_.erase(device);
    ++changes_;
    CheckAllAnswered();
}

void NetworkManagerWatch::PropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || arguments.at(0).toString() != kDeviceInterface) return;
    if (!message.path().startsWith(kDevicesPrefix)) return;
    Changed(message.path(), MapOf(arguments.at(1)));
}

void NetworkManagerWatch::LegacyPropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.isEmpty() || !message.path().startsWith(kDevicesPrefix)) return;
    Changed(message.path(), MapOf(arguments.at(0)));
}

void NetworkManagerWatch::Changed(const QString& path, const QVariantMap& properties) {
    // A change of a device not heard of yet (its DeviceAdded lost in a restart): the change
    // may lack its name, which GetAll gives.
    if (devices_.count(path) == 0) {
        devices_[path];
        AskDevice(path);
    }
    Take(path, properties);
}

}  // namespace kestrova
