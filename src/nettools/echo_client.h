#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>

namespace kestrova {

// What one echo request came to.
struct EchoReply {
    bool failed = false;  // the host did not resolve, or no way of sending worked
    std::int64_t ms = 0;  // round trip; the whole wait when no reply came
};

// Sends ICMP echo requests. Called on a worker thread, one request at a time.
class EchoClient {
public:
    virtual ~EchoClient() = default;

    // One echo request to `host` (a name or a dotted address), waiting at most `timeout` for
    // its reply. A stop request ends the wait early.
    virtual EchoReply Echo(const std::string& host, std::chrono::milliseconds timeout,
                           std::stop_token stop) = 0;
};

}  // namespace kestrova
