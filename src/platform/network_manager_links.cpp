/*
 * Keeps a map from the interface carrying each active NetworkManager connection's traffic to that
 * connection, filled by running nmcli on a worker thread, and starts nmcli ... down as children
 * whose exit is checked later. Ask starts the worker, or when one is already asking sets askAgain_
 * so the worker asks once more after storing its answer; each stored answer bumps generation_
 * under the mutex. Down records each started child with its uuid, and Reap, called from Ask and
 * DownRefused under the mutex and from the destructor, drops ended children and lists the uuids
 * whose nmcli failed.
 */
#include "platform/network_manager_links.h"

#include <unistd.h>

#include <algorithm>

#include "platform/child_process.h"

namespace kestrova {
namespace {

// nmcli gives up on NetworkManager after this many seconds.
constexpr const char* kWaitSeconds = "3";
constexpr std::size_t kOutputLimit = 256 * 1024;

}  // namespace

// A backslash takes the next character literally, so "a\:b:c" gives "a:b" and "c"; a lone
// backslash at the end is kept as text, and an empty line gives one empty field.
std::vector<std::string> SplitTerseLine(const std::string& line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            fields.back() += line[++i];
        } else if (line[i] == ':') {
            fields.emplace_back();
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

NetworkManagerLinks::~NetworkManagerLinks() {
    // Waits for a running lookup before the members it writes are destroyed.
    if (worker_.joinable()) worker_.join();
    Reap();
}

bool NetworkManagerLinks::Running() const {
    std::error_code error;
    // True only when runDir_ is a directory and nmcli_ is executable; an error while checking the
    // directory counts as no directory.
    return std::filesystem::is_directory(runDir_, error) && ::access(nmcli_.c_str(), X_OK) == 0;
}

void NetworkManagerLinks::Ask() {
    const std::lock_guard lock(mutex_);
    Reap();
    // A question already out is not started twice: the worker sees askAgain_ and asks once more
    // after storing its answer, so an Ask during a lookup is not lost.
    if (asking_) {
        askAgain_ = true;
        return;
    }
    // A std::thread that is still joinable must be joined before it is assigned again, or the
    // assignment calls std::terminate.
    if (worker_.joinable()) worker_.join();  // ended: its answer is in
    asking_ = true;
    worker_ = std::thread([this] { Lookup(); });
}

long NetworkManagerLinks::Generation() {
    const std::lock_guard lock(mutex_);
    return generation_;
}

std::optional<NmConnection> NetworkManagerLinks::Find(const std::string& interfaceName) {
    const std::lock_guard lock(mutex_);
    const auto it = byInterface_.find(interfaceName);
    if (it == byInterface_.end()) return std::nullopt;
    return it->second;
}

// Runs nmcli with `arguments` and returns its output's lines.
std::vector<std::string> NetworkManagerLinks::Run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> all{nmcli_.string(), "-w", kWaitSeconds};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const std::string output =
        RunProcess({.arguments = std::move(all), .outputLimit = kOutputLimit}).output;

    std::vector<std::string> lines;
    std::size_t start = 0;
    // A last line without a newline is kept, a trailing newline adds no empty line, and empty
    // output gives no lines.
    while (start < output.size()) {
        const auto end = output.find('\n', start);
        lines.push_back(output.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void NetworkManagerLinks::Lookup() {
    for (;;) {
        std::map<std::string, NmConnection> found;
        for (const std::string& line :
             Run({"-t", "-g", "NAME,UUID,DEVICE", "connection", "show", "--active"})) {
            const std::vector<std::string> fields = SplitTerseLine(line);
            // Lines without exactly three fields or without a device are skipped.
            if (fields.size() != 3 || fields[2].empty()) continue;
            // The interface that carries the traffic: for a modem, ppp0 rather than ttyUSB2.
            std::string ipInterface = fields[2];
            const auto ip = Run({"-g", "GENERAL.IP-IFACE", "device", "show", fields[2]});
            // When nmcli prints nothing for the IP interface, the device itself is used.
            if (!ip.empty() && !ip.front().empty()) ipInterface = ip.front();
            // When two connections map to one interface, the later line wins.
            found[ipInterface] = {fields[0], fields[1]};
        }
        const std::lock_guard lock(mutex_);
        // The map is replaced whole under the lock, so Find never sees a half-built answer.
        byInterface_ = std::move(found);
        ++generation_;
        // asking_ is cleared under the same lock Ask takes, so an Ask after this point starts a
        // new worker instead of setting askAgain_ for a thread that is ending.
        if (!askAgain_) {
            asking_ = false;
            return;
        }
        askAgain_ = false;
    }
}

int NetworkManagerLinks::Down(const std::string& uuid) {
    std::vector<std::string> all{nmcli_.string(), "-w",   kWaitSeconds, "connection",
                                 "down",          "uuid", uuid};
    int error = 0;
    const pid_t child = StartProcess(all, error);
    // A failed start returns its errno and records nothing.
    if (child < 0) return error;
    const std::lock_guard lock(mutex_);
    // Clears any earlier refusal of the same uuid, so DownRefused speaks only of this request.
    std::erase(refused_, uuid);
    children_.emplace_back(child, uuid);
    return 0;
}

bool NetworkManagerLinks::DownRefused(const std::string& uuid) {
    const std::lock_guard lock(mutex_);
    // Reaping first lets a child that has just ended count.
    Reap();
    const auto it = std::find(refused_.begin(), refused_.end(), uuid);
    if (it == refused_.end()) return false;
    // Only one entry is removed, so each refusal is reported once.
    refused_.erase(it);
    return true;
}

// Called with the mutex held.
void NetworkManagerLinks::Reap() {
    std::erase_if(children_, [this](const std::pair<int, std::string>& child) {
        const ProcessEnd end = ReapProcess(child.first);
        if (end == ProcessEnd::Running) return false;
        // Any end other than Running drops the child; only a Failed end lists its uuid as refused.
        if (end == ProcessEnd::Failed) refused_.push_back(child.second);
        return true;
    });
}

}  // namespace kestrova
