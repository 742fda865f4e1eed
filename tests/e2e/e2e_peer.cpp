// The far end of a link for the end-to-end tests. By default a dial-up link: a point-to-point
// link of type PPP with a default route through it. With --vpn a VPN tunnel instead: a plain
// TUN device (default link type, point-to-point) with only its peer's route, carrying traffic
// of a different size and pace. With --lan a network card that carries the default route: a
// plain TUN device with a default route through it. Either way it answers pings sent over the link
// and sends pings of its own into it, then goes quiet, writes what the kernel counted on the link,
// and ends, taking the link and its routes away. With --pause it sends nothing for a while
// within its seconds of traffic (say, the second before a midnight the test sets), and writes
// what the kernel counted up to then, in its middle, to "<counters file>.pause".
//
// Usage: e2e_peer [--vpn | --lan] [--pause <from second> <seconds>] <seconds of traffic>
//                 <counters file>
// Run it inside a network namespace of the test's own: it touches nothing else.

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fake_link.h"

namespace {

struct Traffic {
    e2e::LinkSettings link;
    std::size_t payload;
    std::chrono::milliseconds every;
};

const Traffic kModem{
    {"ppp-e2e", "10.77.0.1", "10.77.0.2", true, true}, 1000, std::chrono::milliseconds(100)};
const Traffic kVpn{
    {"tun-vpn", "10.78.0.1", "10.78.0.2", false, false}, 1400, std::chrono::milliseconds(40)};
const Traffic kLan{
    {"lan-e2e", "10.79.0.1", "10.79.0.2", false, true}, 1400, std::chrono::milliseconds(40)};

}  // namespace

int main(int argc, char** argv) {
    bool vpn = false, lan = false;
    int pauseFrom = 0, pauseLength = 0;
    int next = 1;
    for (; next < argc; ++next) {
        if (std::strcmp(argv[next], "--vpn") == 0) {
            vpn = true;
        } else if (std::strcmp(argv[next], "--lan") == 0) {
            lan = true;
        } else if (std::strcmp(argv[next], "--pause") == 0 && next + 2 < argc) {
            pauseFrom = std::atoi(argv[next + 1]);
            pauseLength = std::atoi(argv[next + 2]);
            next += 2;
        } else {
            break;
        }
    }
    if (argc - next != 2 || (vpn && lan)) {
        std::fprintf(stderr,
                     "usage: %s [--vpn | --lan] [--pause <from> <seconds>] <seconds> <counters "
                     "file>\n",
                     argv[0]);
        return 2;
    }
    const Traffic& traffic = vpn ? kVpn : lan ? kLan : kModem;
    const int seconds = std::atoi(argv[next]);
    e2e::FakeLink link(traffic.link);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto quietAt = start + std::chrono::seconds(seconds);
    const auto endAt = quietAt + std::chrono::seconds(3);  // the meter sees the final counters
    const auto pauseAt = start + std::chrono::seconds(pauseFrom);
    const auto resumeAt = pauseAt + std::chrono::seconds(pauseLength);
    auto nextPing = start;
    bool pauseCounted = pauseLength == 0;
    while (Clock::now() < endAt) {
        const auto now = Clock::now();
        const bool paused = now >= pauseAt && now < resumeAt;
        if (!pauseCounted && now >= pauseAt + (resumeAt - pauseAt) / 2) {
            const e2e::LinkCounters atPause = link.Counters();
            std::ofstream(std::string(argv[next + 1]) + ".pause")
                << atPause.rx << " " << atPause.tx << "\n";
            pauseCounted = true;
        }
        if (now < quietAt && !paused && now >= nextPing) {
            link.SendPing(traffic.payload);
            nextPing = now + traffic.every;
        }
        pollfd wait{link.Fd(), POLLIN, 0};
        poll(&wait, 1, 10);
        link.Serve(now < quietAt);
    }
    const e2e::LinkCounters counters = link.Counters();
    std::ofstream(argv[next + 1]) << counters.rx << " " << counters.tx << "\n";
    return 0;  // the link and its routes go with the process
}
