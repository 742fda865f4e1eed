#include "platform/linux_echo_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/child_process.h"

namespace kestrova {
namespace {

using Clock = std::chrono::steady_clock;
// A stop request is looked for this often while a reply is awaited.
constexpr int kStopCheckMs = 100;
constexpr std::size_t kPayload = 32;  // bytes after the ICMP header

std::int64_t MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The host's first IPv4 address. The look-up runs in the C library's own thread
// (getaddrinfo_a), waited for here in steps of kStopCheckMs: a name server that never answers
// holds up neither a stop request nor the program's end. A look-up that cannot be cancelled is
// left to finish on its own, with the request it writes into.
std::optional<in_addr> Resolve(const std::string& host, const std::stop_token& stop) {
    if (host.empty()) return std::nullopt;
    struct Request {
        std::string name;
        addrinfo hints{};
        gaicb lookup{};
    };
    auto request = std::make_unique<Request>();
    request->name = host;
    request->hints.ai_family = AF_INET;
    request->hints.ai_socktype = SOCK_DGRAM;
    request->lookup.ar_name = request->name.c_str();
    request->lookup.ar_request = &request->hints;
    gaicb* list[] = {&request->lookup};
    if (::getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) return std::nullopt;
    while (::gai_error(&request->lookup) == EAI_INPROGRESS) {
        if (stop.stop_requested()) {
            if (::gai_cancel(&request->lookup) != EAI_CANCELED &&
                ::gai_error(&request->lookup) == EAI_INPROGRESS)
                (void)request.release();  // still written to by the look-up
            else if (request->lookup.ar_result != nullptr)
                ::freeaddrinfo(request->lookup.ar_result);
            return std::nullopt;
        }
        const timespec step{0, kStopCheckMs * 1'000'000L};
        ::gai_suspend(list, 1, &step);
    }
    addrinfo* found = request->lookup.ar_result;
    if (::gai_error(&request->lookup) != 0 || found == nullptr) {
        if (found != nullptr) ::freeaddrinfo(found);
        return std::nullopt;
    }
    const in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return address;
}

std::uint16_t Checksum(const unsigned char* data, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < length; i += 2) sum += (data[i] << 8) | data[i + 1];
    if (length % 2 != 0) sum += data[length - 1] << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// Waits for `fd` to be readable until `deadline`, a stop request, or an error.
enum class Wait { Readable, TimedOut, Stopped };
Wait WaitReadable(int fd, Clock::time_point deadline, const std::stop_token& stop) {
    for (;;) {
        if (stop.stop_requested()) return Wait::Stopped;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Wait::TimedOut;
        pollfd wait{fd, POLLIN, 0};
        const int ready =
            ::poll(&wait, 1, static_cast<int>(std::min<std::int64_t>(left, kStopCheckMs)));
        if (ready > 0) return Wait::Readable;
        if (ready < 0 && errno != EINTR) return Wait::TimedOut;
    }
}

// One echo request on an open ICMP socket; `raw`: the socket is raw, its replies carry the IP
// header and every ICMP message of the machine.
EchoReply EchoOnSocket(int fd, bool raw, in_addr address, std::uint16_t id, std::uint16_t sequence,
                       std::chrono::milliseconds timeout, const std::stop_token& stop) {
    unsigned char request[sizeof(icmphdr) + kPayload] = {};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.id = htons(id);
    header.un.echo.sequence = htons(sequence);
    std::memcpy(request, &header, sizeof header);
    for (std::size_t i = 0; i < kPayload; ++i)
        request[sizeof header + i] = static_cast<unsigned char>(i);
    const std::uint16_t sum = htons(Checksum(request, sizeof request));
    std::memcpy(request + offsetof(icmphdr, checksum), &sum, sizeof sum);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = address;
    const auto start = Clock::now();
    if (::sendto(fd, request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to) < 0)
        return {true, 0};
    const auto deadline = start + timeout;
    for (;;) {
        const Wait wait = WaitReadable(fd, deadline, stop);
        // The wait is waited out in whole: no reply is never a time below the time-out.
        if (wait == Wait::TimedOut)
            return {false, std::max<std::int64_t>(MillisecondsSince(start), timeout.count())};
        if (wait == Wait::Stopped) return {false, MillisecondsSince(start)};
        unsigned char reply[1500];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got = ::recvfrom(fd, reply, sizeof reply, MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return {true, 0};
        }
        std::size_t offset = 0;
        if (raw) {
            if (static_cast<std::size_t>(got) < sizeof(iphdr)) continue;
            offset = static_cast<std::size_t>((reply[0] & 0x0f) * 4);
        }
        if (static_cast<std::size_t>(got) < offset + sizeof(icmphdr)) continue;
        icmphdr answer{};
        std::memcpy(&answer, reply + offset, sizeof answer);
        if (from.sin_addr.s_addr != address.s_addr || answer.type != ICMP_ECHOREPLY ||
            ntohs(answer.un.echo.sequence) != sequence)
            continue;
        // A datagram socket's identifier is its own port, checked by the kernel.
        if (raw && ntohs(answer.un.echo.id) != id) continue;
        return {false, MillisecondsSince(start)};
    }
}

// The round trip in whole milliseconds from ping's "time=0.045 ms".
std::optional<std::int64_t> PingTime(std::string_view output) {
    const auto at = output.find("time=");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = output.substr(at + 5);
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), whole);
    if (error != std::errc() || end == rest.data()) return std::nullopt;
    return whole;
}

// Runs `program -n -c 1 -W <seconds> ADDRESS`.
EchoReply EchoThroughProgram(const std::filesystem::path& program, in_addr address,
                             std::chrono::milliseconds timeout, const std::stop_token& stop) {
    char dotted[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, dotted, sizeof dotted);
    const std::string wait = std::to_string((timeout.count() + 999) / 1000);
    const auto start = Clock::now();
    // The program ends by itself after its own wait; a little more is allowed for its start.
    const ProcessResult run =
        RunProcess({.arguments = {program.string(), "-n", "-c", "1", "-W", wait, dotted},
                    .outputLimit = 64 * 1024,
                    .timeout = timeout + std::chrono::seconds(2)},
                   stop);
    if (!run.started) return {true, 0};
    const std::int64_t elapsed = MillisecondsSince(start);
    if (const auto time = PingTime(run.output)) return {false, *time};
    // Exit status 1: sent, no reply; anything else: it could not ping at all.
    if (run.ExitedWith(1)) return {false, std::max<std::int64_t>(elapsed, timeout.count())};
    if (run.killed) return {false, elapsed};
    return {true, 0};
}

}  // namespace

EchoReply LinuxEchoClient::Echo(const std::string& host, std::chrono::milliseconds timeout,
                                std::stop_token stop) {
    const auto address = Resolve(host, stop);
    if (!address) return {true, 0};
    const std::uint16_t sequence = ++sequence_;

    const auto allowed = [this](Way way) { return !only_ || *only_ == way; };
    int fd =
        allowed(Way::Datagram) ? ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP) : -1;
    if (fd >= 0) {
        lastWay_ = Way::Datagram;
        const EchoReply reply = EchoOnSocket(fd, false, *address, 0, sequence, timeout, stop);
        ::close(fd);
        return reply;
    }
    fd = allowed(Way::Raw) ? ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP) : -1;
    if (fd >= 0) {
        lastWay_ = Way::Raw;
        const auto id = static_cast<std::uint16_t>(::getpid());
        const EchoReply reply = EchoOnSocket(fd, true, *address, id, sequence, timeout, stop);
        ::close(fd);
        return reply;
    }
    lastWay_ = Way::Program;
    if (!allowed(Way::Program)) return {true, 0};
    return EchoThroughProgram(pingProgram_, *address, timeout, stop);
}

}  // namespace kestrova
