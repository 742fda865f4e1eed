#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "publish/mqtt_messages.h"

namespace kestrova {

// The broker as the [Mqtt] settings give it.
struct MqttServer {
    std::string host;
    int port = 1883;
    std::string user;
    std::string password;  // never in a message or a log
    bool tls = false;
    std::string
        caFile;  // with TLS: the certificates the broker's is checked against; empty: the system's

    friend bool operator==(const MqttServer&, const MqttServer&) = default;
};

// A connection to an MQTT broker kept on a thread of its own: nothing here waits for the
// broker, so one that is down, slow, refusing or silent holds no caller. It connects again by
// itself, after pauses that grow to half a minute.
// Threads: the calls from one thread (the window thread); the connection on its own.
class MqttLink {
public:
    virtual ~MqttLink() = default;
    // Starts connecting. On each connection it publishes `greeting` (the availability's
    // "online", the discovery configs) and then the last state given; `will` is what the broker
    // publishes when the connection is lost.
    virtual void Start(const MqttServer& server, const std::string& clientId,
                       const MqttMessage& will, std::vector<MqttMessage> greeting) = 0;
    // Publishes now when connected; kept as the last state either way.
    virtual void PublishState(const MqttMessage& state) = 0;
    // Publishes `goodbye` (the availability's "offline") when connected, and disconnects.
    virtual void Stop(const MqttMessage& goodbye) = 0;
    // A problem since the last call, as a sentence for the user, each kind once until the
    // connection has succeeded again.
    virtual std::optional<std::string> TakeProblem() = 0;
    // `told` is called (on the link's own thread, so it only hands the news on) whenever a
    // problem is there to take, until Stop; given before Start.
    virtual void WhenProblem(std::function<void()> told) = 0;
};

}  // namespace kestrova
