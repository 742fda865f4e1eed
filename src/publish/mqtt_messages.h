#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "publish/published_figures.h"

namespace kestrova {

// One MQTT message; retained ones are what a subscriber coming later gets at once.
struct MqttMessage {
    std::string topic;
    std::string payload;
    bool retained = true;

    friend bool operator==(const MqttMessage&, const MqttMessage&) = default;
};

// Where one machine's figures go: "<prefix>/<machine>/state" and ".../availability", and the
// discovery configs under Home Assistant's "homeassistant/sensor/kestrova_<machine>/...".
struct MqttNames {
    std::string prefix = "kestrova";
    std::string machine;    // MachineId of the host's name
    std::string moneyUnit;  // as the options give it ("р.")

    friend bool operator==(const MqttNames&, const MqttNames&) = default;

    std::string StateTopic() const { return prefix + "/" + machine + "/state"; }
    std::string AvailabilityTopic() const { return prefix + "/" + machine + "/availability"; }
};

// The host's name as Home Assistant's ids take it: lower case letters, digits and "_".
std::string MachineId(std::string_view hostName);

// Home Assistant's MQTT discovery: one retained config per figure, all of one device per
// machine, each reading its value from the state message and going unavailable with the
// availability topic's "offline" (the last will).
std::vector<MqttMessage> DiscoveryMessages(const MqttNames& names);

// The period's figures as one retained JSON object: money, seconds, bytes_in, bytes_out,
// projected_money, and money_left and allowance_left (null without a limit).
MqttMessage StateMessage(const MqttNames& names, const PublishedFigures& figures);

inline constexpr std::string_view kOnline = "online";
inline constexpr std::string_view kOffline = "offline";

}  // namespace kestrova
