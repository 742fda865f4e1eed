#pragma once

#include <functional>
#include <string>
#include <vector>

#include "notification/desktop_notifications.h"

namespace kestrova::testing {

// The desktop's notifications as a test sets them: each one kept; without a service, the
// undelivered ones wait until the test hands them back (as the bus's error reply comes later).
class FakeNotifications : public DesktopNotifications {
public:
    struct Sent {
        std::string title, text;
    };

    void Notify(const std::string& title, const std::string& text,
                std::function<void()> undelivered) override {
        sent.push_back({title, text});
        if (!serviceThere && undelivered) waiting.push_back(std::move(undelivered));
    }
    // The error replies arrive.
    void ReplyUndelivered() {
        for (auto& undelivered : std::exchange(waiting, {})) undelivered();
    }

    bool serviceThere = true;
    std::vector<Sent> sent;
    std::vector<std::function<void()>> waiting;
};

}  // namespace kestrova::testing
