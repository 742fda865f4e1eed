#pragma once

// Stand-ins for the network tools' ports: the dial-up list and the echo client.

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "nettools/dial_up_list.h"
#include "nettools/echo_client.h"

namespace kestrova::testing {

// A dial-up list the test edits between refreshes.
class FakeDialUpList : public DialUpList {
public:
    struct Live {
        DialUpConnection connection;
        ConnectionStatus status{kStateConnected, 0};
        int checksToGo = 0;  // Exists() answers true this many times after a hang-up
        bool hungUp = false;
    };
    std::vector<Live> live;
    int refreshError = 0;  // errno the next refreshes fail with
    int statusError = 0;   // errno every status call fails with
    int hangUpError = 0;
    std::string refusedLater;  // Exists() throws this once after a hang-up, when not empty
    int refreshes = 0;
    int freshRefreshes = 0;
    std::vector<std::string> hungUp;

    Live& Add(const std::string& entry, const std::string& device = "/dev/ttyUSB0") {
        Live l;
        l.connection.linkIndex = static_cast<int>(live.size()) + 10;
        l.connection.interfaceName = "ppp" + std::to_string(live.size());
        l.connection.entryName = entry;
        l.connection.deviceName = device;
        live.push_back(l);
        return live.back();
    }
    void Remove(const std::string& entry) {
        std::erase_if(live, [&](const Live& l) { return l.connection.entryName == entry; });
    }

    void Refresh(bool fresh) override {
        items_.clear();
        ++refreshes;
        if (fresh) ++freshRefreshes;
        if (refreshError != 0) throw DialUpError(refreshError);
        for (const Live& l : live) items_.push_back(l.connection);
    }
    ConnectionStatus Status(const DialUpConnection& c) override {
        if (statusError != 0) throw DialUpError(statusError);
        if (Live* l = Find(c)) return l->status;
        return {kStateDisconnected, 0};
    }
    void HangUp(const DialUpConnection& c) override {
        if (hangUpError != 0) throw DialUpError(hangUpError);
        hungUp.push_back(c.entryName);
        if (Live* l = Find(c)) l->hungUp = true;
    }
    bool Exists(const DialUpConnection& c) override {
        Live* l = Find(c);
        if (l == nullptr) return false;
        if (l->hungUp && !refusedLater.empty()) {
            l->hungUp = false;
            throw DialUpError(1, std::exchange(refusedLater, {}));
        }
        if (l->hungUp && l->checksToGo-- <= 0) {
            Remove(c.entryName);
            return false;
        }
        return true;
    }

private:
    Live* Find(const DialUpConnection& c) {
        for (Live& l : live)
            if (l.connection.linkIndex == c.linkIndex) return &l;
        return nullptr;
    }
};

// An echo client answering from a script; with `hold`, each request waits until released or
// stopped. Thread-safe: the probes run on the ping worker.
class FakeEchoClient : public EchoClient {
public:
    void Queue(EchoReply reply) {
        const std::lock_guard lock(mutex_);
        replies_.push_back(reply);
    }
    void Hold(bool hold) {
        const std::lock_guard lock(mutex_);
        hold_ = hold;
        changed_.notify_all();
    }
    std::vector<std::string> Hosts() {
        const std::lock_guard lock(mutex_);
        return hosts_;
    }

    EchoReply Echo(const std::string& host, std::chrono::milliseconds timeout,
                   std::stop_token stop) override {
        std::unique_lock lock(mutex_);
        hosts_.push_back(host);
        changed_.wait(lock, stop, [this] { return !hold_; });
        if (stop.stop_requested()) return {false, timeout.count()};
        if (replies_.empty()) return {false, 0};
        const EchoReply reply = replies_.front();
        replies_.pop_front();
        return reply;
    }

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<EchoReply> replies_;
    std::vector<std::string> hosts_;
    bool hold_ = false;
};

}  // namespace kestrova::testing
