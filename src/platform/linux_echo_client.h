#pragma once

#include <filesystem>
#include <optional>

#include "nettools/echo_client.h"

namespace kestrova {

// ICMP echo on Linux, for a user without special rights too. The host is resolved here (IPv4)
// and only its numeric address is used further. The request goes out on an ICMP datagram
// socket where `net.ipv4.ping_group_range` allows it, else on a raw socket where the process
// has the right, else through the system's ping (`pingProgram`), which has that right.
class LinuxEchoClient : public EchoClient {
public:
    enum class Way { Datagram, Raw, Program };

    // `only`: that way alone, where tests need one.
    explicit LinuxEchoClient(std::filesystem::path pingProgram = "/usr/bin/ping",
                             std::optional<Way> only = std::nullopt)
        : pingProgram_(std::move(pingProgram)), only_(only) {}

    EchoReply Echo(const std::string& host, std::chrono::milliseconds timeout,
                   std::stop_token stop) override;

    // The way the last request went, for tests.
    Way LastWay() const { return lastWay_; }

private:
    std::filesystem::path pingProgram_;
    std::optional<Way> only_;
    Way lastWay_ = Way::Datagram;
    unsigned short sequence_ = 0;
};

}  // namespace kestrova
