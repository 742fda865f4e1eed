#pragma once

#include <optional>
#include <string>

#include "base/settings.h"

namespace kestrova {

// The options page "Публикация": the MQTT broker the figures are published to, as typed.
struct MqttOptions {
    std::string host;  // empty: nothing is published
    std::string port;  // empty: 1883, or 8883 with TLS
    std::string user;
    std::string password;
    bool tls = false;
    std::string caFile;  // empty: the system's certificates
    std::string topic{"kestrova"};
};

MqttOptions LoadMqttOptions(const Settings& settings);

// The first value that cannot be stored, as a sentence for the user; nothing when all can.
std::optional<std::string> CheckMqttOptions(const MqttOptions& options);

// Adds the [Mqtt] keys to `changes`. The section appears once a broker is named: a file that
// never had one stays as it was.
void AddMqttChanges(const Settings& settings, const MqttOptions& options, SettingChanges& changes);

}  // namespace kestrova
