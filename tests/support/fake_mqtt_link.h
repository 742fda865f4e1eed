/*
 * Stands in for the broker link by copying what the controller passes into a Record that the test
 * owns and can read after the fake is gone. Problems come from record.problems: TakeProblem hands
 * them out oldest first, each only once. The callback given to WhenProblem is only stored, for the
 * test to call when the controller should notice a problem.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "publish/mqtt_link.h"

namespace kestrova::testing {

// Records what the controller asks of the broker's link; problems given are told once each.
class FakeMqttLink : public MqttLink {
public:
    struct Record {
        bool started = false, stopped = false;
        MqttServer server;
        std::string clientId;
        MqttMessage will, goodbye;
        std::vector<MqttMessage> greeting, states;
        std::vector<std::string> problems;
        std::function<void()> problemTold;
    };
    explicit FakeMqttLink(Record& record) : record_(record) {}

    void Start(const MqttServer& server, const std::string& clientId, const MqttMessage& will,
               std::vector<MqttMessage> greeting) override {
        record_.started = true;
        record_.server = server;
        record_.clientId = clientId;
        record_.will = will;
        record_.greeting = std::move(greeting);
    }
    void PublishState(const MqttMessage& state) override { record_.states.push_back(state); }
    void Stop(const MqttMessage& goodbye) override {
        record_.stopped = true;
        record_.goodbye = goodbye;
    }
    void WhenProblem(std::function<void()> told) override { record_.problemTold = std::move(told); }
    std::optional<std::string> TakeProblem() override {
        if (record_.problems.empty()) return std::nullopt;
        std::string problem = record_.problems.front();
        record_.problems.erase(record_.problems.begin());
        return problem;
    }

private:
    // Only a reference is kept, so the Record must outlive the link.
    Record& record_;
};

}  // namespace kestrova::testing
