// Between changes of the links the table asks only for their counters; every change of a link
// brings a whole dump back. In a network namespace of the test's own, where nothing else runs.
#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/netlink_interface_table.h"

namespace kestrova {
namespace {

// No sysfs marks: the host's /sys shows the host's links, not these.
constexpr const char* kNoSysfs = "/nonexistent-sysfs";

bool SetFlags(const char* name, bool up) {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    bool ok = s >= 0 && ::ioctl(s, SIOCGIFFLAGS, &request) == 0;
    if (up)
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    else
        request.ifr_flags = static_cast<short>(request.ifr_flags & ~IFF_UP);
    ok = ok && ::ioctl(s, SIOCSIFFLAGS, &request) == 0;
    if (s >= 0) ::close(s);
    return ok;
}

bool Rename(const char* from, const char* to) {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, from, IFNAMSIZ - 1);
    std::strncpy(request.ifr_newname, to, IFNAMSIZ - 1);
    const bool ok = s >= 0 && ::ioctl(s, SIOCSIFNAME, &request) == 0;
    if (s >= 0) ::close(s);
    return ok;
}

// Datagrams to ourselves over lo: its counters move by their bytes each way.
void SendOverLoopback(int count) {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const char payload[100] = {};
    for (int i = 0; i < count; ++i)
        ::sendto(s, payload, sizeof payload, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(s);
}

const InterfaceRow* Find(const InterfaceSnapshot& rows, const std::string& name) {
    for (const InterfaceRow& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

TEST(NetlinkInterfaceTable, CountersAloneUntilALinkChanges) {
    std::string skip;
    std::thread([&] {
        if (::unshare(CLONE_NEWNET) != 0) {
            skip = std::string("no network namespace of our own: ") + std::strerror(errno);
            return;
        }
        ASSERT_TRUE(SetFlags("lo", true));
        NetlinkInterfaceTable table(kNoSysfs);
        // One snapshot after `change`, which must (or must not) have been a whole dump.
        const auto after = [&](const std::function<void()>& change, bool whole) {
            const long before = table.WholeDumps();
            change();
            InterfaceSnapshot rows = table.Snapshot();
            EXPECT_EQ(table.WholeDumps(), before + (whole ? 1 : 0));
            return rows;
        };

        const InterfaceSnapshot first = after([] {}, true);
        ASSERT_NE(Find(first, "lo"), nullptr);
        after([] {}, false);

        // Traffic: only the counters move, exactly as a whole dump reads them.
        const InterfaceSnapshot counted = after([] { SendOverLoopback(50); }, false);
        const InterfaceSnapshot whole = NetlinkInterfaceTable(kNoSysfs).Snapshot();
        ASSERT_EQ(counted.size(), whole.size());
        EXPECT_GE(Find(counted, "lo")->inOctets, Find(first, "lo")->inOctets + 50 * 100);
        EXPECT_EQ(Find(counted, "lo")->inOctets, Find(whole, "lo")->inOctets);
        EXPECT_EQ(Find(counted, "lo")->outOctets, Find(whole, "lo")->outOctets);

        // A link comes, goes up, goes down, is renamed, goes away: each seen at once.
        int tun = -1;
        const InterfaceSnapshot added = after(
            [&] {
                tun = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
                ifreq request{};
                std::strncpy(request.ifr_name, "tun-k", IFNAMSIZ - 1);
                request.ifr_flags = IFF_TUN | IFF_NO_PI;
                ASSERT_EQ(::ioctl(tun, TUNSETIFF, &request), 0) << std::strerror(errno);
            },
            true);
        ASSERT_NE(Find(added, "tun-k"), nullptr);
        after([] { ASSERT_TRUE(SetFlags("tun-k", true)); }, true);
        after([] { ASSERT_TRUE(SetFlags("tun-k", false)); }, true);
        const InterfaceSnapshot renamed =
            after([] { ASSERT_TRUE(Rename("tun-k", "tun-r")); }, true);
        EXPECT_EQ(Find(renamed, "tun-k"), nullptr);
        EXPECT_NE(Find(renamed, "tun-r"), nullptr);
        const InterfaceSnapshot removed = after([&] { ::close(tun); }, true);
        EXPECT_EQ(Find(removed, "tun-r"), nullptr);
        EXPECT_EQ(removed.size(), first.size());
        after([] {}, false);
    }).join();
    if (!skip.empty()) GTEST_SKIP() << skip;
}

}  // namespace
}  // namespace kestrova
