#include "platform/network_manager_links.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kestrova {
namespace {

// nmcli gives up on NetworkManager after this many seconds.
constexpr const char* kWaitSeconds = "3";
constexpr std::size_t kOutputLimit = 256 * 1024;

std::vector<char*> ArgumentList(std::vector<std::string>& arguments) {
    std::vector<char*> list;
    for (std::string& argument : arguments) list.push_back(argument.data());
    list.push_back(nullptr);
    return list;
}

char kLocale[] = "LC_ALL=C";
char kPath[] = "PATH=/usr/bin:/bin";
char* kEnvironment[] = {kLocale, kPath, nullptr};

}  // namespace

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
    if (worker_.joinable()) worker_.join();
    Reap();
}

bool NetworkManagerLinks::Running() const {
    std::error_code error;
    return std::filesystem::is_directory(runDir_, error) && ::access(nmcli_.c_str(), X_OK) == 0;
}

void NetworkManagerLinks::Ask() {
    const std::lock_guard lock(mutex_);
    Reap();
    if (asking_) {
        askAgain_ = true;
        return;
    }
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
    std::vector<char*> argv = ArgumentList(all);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), kEnvironment);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            if (output.size() < kOutputLimit) output.append(buffer, static_cast<std::size_t>(got));
        }
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(pipeFds[0]);

    std::vector<std::string> lines;
    std::size_t start = 0;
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
            if (fields.size() != 3 || fields[2].empty()) continue;
            // The interface that carries the traffic: for a modem, ppp0 rather than ttyUSB2.
            std::string ipInterface = fields[2];
            const auto ip = Run({"-g", "GENERAL.IP-IFACE", "device", "show", fields[2]});
            if (!ip.empty() && !ip.front().empty()) ipInterface = ip.front();
            found[ipInterface] = {fields[0], fields[1]};
        }
        const std::lock_guard lock(mutex_);
        byInterface_ = std::move(found);
        ++generation_;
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
    std::vector<char*> argv = ArgumentList(all);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), kEnvironment);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return spawned;
    const std::lock_guard lock(mutex_);
    std::erase(refused_, uuid);
    children_.emplace_back(child, uuid);
    return 0;
}

bool NetworkManagerLinks::DownRefused(const std::string& uuid) {
    const std::lock_guard lock(mutex_);
    Reap();
    const auto it = std::find(refused_.begin(), refused_.end(), uuid);
    if (it == refused_.end()) return false;
    refused_.erase(it);
    return true;
}

// Called with the mutex held.
void NetworkManagerLinks::Reap() {
    std::erase_if(children_, [this](const std::pair<int, std::string>& child) {
        int status = 0;
        const pid_t ended = ::waitpid(child.first, &status, WNOHANG);
        if (ended == 0) return false;
        if (ended == child.first && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            refused_.push_back(child.second);
        return true;
    });
}

}  // namespace kestrova
