// A stand-in for pppd in the end-to-end tests, run as a program named "pppd": it makes a
// point-to-point link of the PPP type (or, with --vpn, a plain TUN tunnel), writes pppd's pid
// file for it (its pid, then the interface), answers pings sent over the link, and on SIGTERM
// lingers for a while, as pppd does while it ends the link, then removes its pid file and ends,
// taking the link away.
//
// Usage: pppd [--vpn] <tty> <ifname> <local address> <peer address> <pid file or -> <linger ms>
//        [pppd's options...]
// Run it inside a network namespace of the test's own: it touches nothing else.

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fake_link.h"

namespace {

std::atomic<bool> terminated{false};

void OnTerminate(int) {
    terminated = true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool vpn = argc > 1 && std::strcmp(argv[1], "--vpn") == 0;
    char** arg = argv + (vpn ? 2 : 1);
    // Further arguments are pppd's options, kept only in the command line ("call provider").
    if (argc - (arg - argv) < 6) {
        std::fprintf(stderr,
                     "usage: %s [--vpn] <tty> <ifname> <local> <peer> <pid file|-> <linger ms> "
                     "[options]\n",
                     argv[0]);
        return 2;
    }
    const std::string pidFile = arg[4];
    const int lingerMs = std::atoi(arg[5]);
    std::signal(SIGTERM, OnTerminate);

    e2e::FakeLink link({arg[1], arg[2], arg[3], !vpn, !vpn});
    if (pidFile != "-") std::ofstream(pidFile) << ::getpid() << "\n" << arg[1] << "\n";

    using Clock = std::chrono::steady_clock;
    Clock::time_point endAt = Clock::time_point::max();
    while (Clock::now() < endAt) {
        if (terminated && endAt == Clock::time_point::max())
            endAt = Clock::now() + std::chrono::milliseconds(lingerMs);
        pollfd wait{link.Fd(), POLLIN, 0};
        ::poll(&wait, 1, 20);
        link.Serve(true);
    }
    if (pidFile != "-") std::remove(pidFile.c_str());
    return 0;
}
