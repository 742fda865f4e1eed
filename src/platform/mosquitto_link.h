#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "publish/mqtt_link.h"

namespace kestrova {

// MqttLink on Debian's libmosquitto (EPL-2.0 or EDL-1.0, taken under the EDL, a BSD-3-Clause
// licence) on a thread of its own, which looks the broker's name up, connects and runs the
// client's loop; it connects again after pauses from 2 s growing to 30 s, the last will set
// for each connection. What the thread uses it shares with the link, so that a thread the
// network holds at Stop can be left to end by itself.
class MosquittoLink : public MqttLink {
public:
    MosquittoLink();
    ~MosquittoLink() override;
    MosquittoLink(const MosquittoLink&) = delete;
    MosquittoLink& operator=(const MosquittoLink&) = delete;

    void Start(const MqttServer& server, const std::string& clientId, const MqttMessage& will,
               std::vector<MqttMessage> greeting) override;
    void PublishState(const MqttMessage& state) override;
    void Stop(const MqttMessage& goodbye) override;
    std::optional<std::string> TakeProblem() override;
    void WhenProblem(std::function<void()> told) override;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace kestrova
