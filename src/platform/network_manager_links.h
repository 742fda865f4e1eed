#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kestrova {

// A NetworkManager connection as the dial-up list needs it.
struct NmConnection {
    std::string name;
    std::string uuid;
};

// NetworkManager's active connections by the interface that carries their traffic (a modem
// connection's device is the modem's control port, its IP interface the ppp link). Asked
// through nmcli on a thread of its own, so the window never waits for it; asked again only
// when told to (when the links change), never every second.
class NetworkManagerLinks {
public:
    NetworkManagerLinks(std::filesystem::path nmcli, std::filesystem::path runDir)
        : nmcli_(std::move(nmcli)), runDir_(std::move(runDir)) {}
    ~NetworkManagerLinks();
    NetworkManagerLinks(const NetworkManagerLinks&) = delete;
    NetworkManagerLinks& operator=(const NetworkManagerLinks&) = delete;

    // NetworkManager runs and nmcli is there.
    bool Running() const;
    // Starts asking for the active connections unless a question is out already.
    void Ask();
    // Grows each time an answer comes.
    long Generation();
    std::optional<NmConnection> Find(const std::string& interfaceName);
    // Asks NetworkManager to take connection `uuid` down, without waiting for it; 0, or the
    // errno of a failed start.
    int Down(const std::string& uuid);
    // Whether the last request to take `uuid` down has ended in a refusal (nmcli's exit status
    // not 0); told once.
    bool DownRefused(const std::string& uuid);

private:
    std::vector<std::string> Run(const std::vector<std::string>& arguments) const;
    void Lookup();
    void Reap();

    std::filesystem::path nmcli_;
    std::filesystem::path runDir_;
    std::mutex mutex_;
    std::map<std::string, NmConnection> byInterface_;
    long generation_ = 0;
    bool asking_ = false;
    bool askAgain_ = false;
    std::thread worker_;
    // nmcli ... down, reaped as they end, with the connection each takes down.
    std::vector<std::pair<int, std::string>> children_;
    std::vector<std::string> refused_;  // connections whose nmcli ... down failed
};

// The fields of one line of nmcli's terse output (':' between fields, "\:" and "\\" inside).
std::vector<std::string> SplitTerseLine(const std::string& line);

}  // namespace kestrova
