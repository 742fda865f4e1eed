#include "platform/gui/sway_window_placer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kestrova {

namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;
constexpr std::size_t kHeaderSize = kMagicSize + 8;  // the magic, the length, the type
constexpr std::uint32_t kRunCommand = 0;
constexpr int kTries = 50;
constexpr int kRetryMs = 100;

// A regular expression matching exactly `title`: each character that is not a letter or a digit
// stands in a class of its own, which needs no escaping inside sway's quotes.
std::string ExactTitle(const std::string& title) {
    std::string pattern = "^";
    for (const char c : title) {
        if (std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80) != 0)
            pattern += c;
        else if (c != '"' && c != '\\' && c != ']' && c != '^')
            pattern += std::string("[") + c + "]";
        else
            pattern += '.';
    }
    return pattern + "$";
}

}  // namespace

SwayWindowPlacer::SwayWindowPlacer() {
    if (const char* path = std::getenv("SWAYSOCK"); path != nullptr && *path != '\0')
        socketPath_ = path;
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &SwayWindowPlacer::Send);
}

SwayWindowPlacer::~SwayWindowPlacer() {
    Close();
}

void SwayWindowPlacer::Place(const std::string& title, int x, int y) {
    if (!Needed()) return;
    // The program's own window of that title; a later command replaces one not yet done.
    command_ = "[pid=" + std::to_string(getpid()) + " title=\"" + ExactTitle(title) +
               "\"] move absolute position " + std::to_string(x) + " px " + std::to_string(y) +
               " px";
    triesLeft_ = kTries;
    retry_.stop();
    Send();
}

void SwayWindowPlacer::Close() {
    readable_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    reply_.clear();
}

void SwayWindowPlacer::Send() {
    Close();
    if (triesLeft_ <= 0) return;
    --triesLeft_;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath_.size() >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, socketPath_.c_str(), socketPath_.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    // A local socket connects at once or not at all.
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return;
    }
    std::string message(kMagic, kMagicSize);
    const auto length = static_cast<std::uint32_t>(command_.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&kRunCommand), sizeof kRunCommand);
    message += command_;
    // A few hundred bytes into an empty socket's buffer: taken whole or refused.
    if (::send(fd_, message.data(), message.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(message.size())) {
        Close();
        return;
    }
    readable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(readable_.get(), &QSocketNotifier::activated, this, &SwayWindowPlacer::Readable);
}

void SwayWindowPlacer::Readable() {
    char buffer[1024];
    for (;;) {
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got > 0) {
            reply_.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        Close();  // sway closed the connection before answering
        return;
    }
    if (reply_.size() < kHeaderSize) return;
    std::uint32_t length = 0;
    std::memcpy(&length, reply_.data() + kMagicSize, sizeof length);
    if (reply_.size() < kHeaderSize + length) return;
    const std::string answer = reply_.substr(kHeaderSize, length);
    Close();
    // [{"success": true}] once moved; "No matching node" while the window is not mapped yet.
    if (answer.find("\"success\": true") != std::string::npos ||
        answer.find("\"success\":true") != std::string::npos)
        return;
    retry_.start();
}

}  // namespace kestrova
