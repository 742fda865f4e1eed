// The Linux echo client against the loopback only, by each way this process may use, and the
// system's ping stood in for by a script that shows what it was given.
#include "platform/linux_echo_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "platform/temp_tree.h"
#include "support/fakes.h"

namespace kestrova {
namespace {

using Way = LinuxEchoClient::Way;
constexpr std::chrono::milliseconds kTimeout{5000};

bool SocketAllowed(int type) {
    const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

TEST(LinuxEchoClient, TheLoopbackAnswersEachWayThisProcessMayUse) {
    struct Case {
        Way way;
        bool usable;
        const char* missing;
    };
    const Case cases[] = {
        {Way::Datagram, SocketAllowed(SOCK_DGRAM), "net.ipv4.ping_group_range shuts it out"},
        {Way::Raw, SocketAllowed(SOCK_RAW), "no right to a raw socket"},
        {Way::Program, std::filesystem::exists("/usr/bin/ping"), "/usr/bin/ping is missing"},
    };
    int tried = 0;
    for (const Case& c : cases) {
        if (!c.usable) {
            std::cout << "way " << static_cast<int>(c.way) << " not tried: " << c.missing << "\n";
            continue;
        }
        ++tried;
        LinuxEchoClient client("/usr/bin/ping", c.way);
        for (const char* host : {"127.0.0.1", "localhost"}) {
            const EchoReply reply = client.Echo(host, kTimeout, {});
            EXPECT_FALSE(reply.failed) << host << " way " << static_cast<int>(c.way);
            EXPECT_LT(reply.ms, kTimeout.count());
            EXPECT_EQ(client.LastWay(), c.way);
        }
    }
    if (tried == 0) GTEST_SKIP() << "no way of pinging on this machine";
}

TEST(LinuxEchoClient, TheSystemsPingGetsTheNumericAddressAsAnArgument) {
    test::TempTree tree;
    const auto args = tree.Root() / "args";
    const auto script = tree.Root() / "ping";
    tree.Write("ping", "#!/bin/sh\necho \"$LC_ALL $*\" > '" + args.string() +
                           "'\necho '64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=7.31 ms'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    LinuxEchoClient client(script, Way::Program);

    EchoReply reply = client.Echo("localhost", kTimeout, {});
    EXPECT_FALSE(reply.failed);
    EXPECT_EQ(reply.ms, 7);
    EXPECT_EQ(testing::ReadAll(args), "C -n -c 1 -W 5 127.0.0.1\n");

    // A host field that looks like options is resolved, never handed on.
    std::filesystem::remove(args);
    for (const char* host : {"-c 100", "--help", " localhost", "", "no.such.host.invalid"}) {
        EXPECT_TRUE(client.Echo(host, kTimeout, {}).failed) << host;
        EXPECT_FALSE(std::filesystem::exists(args)) << host;
    }
    EXPECT_TRUE(client.Echo(std::string(5000, 'a'), kTimeout, {}).failed);

    // No reply: ping ends with status 1 after its wait; the whole wait is the time.
    tree.Write("ping", "#!/bin/sh\nexit 1\n");
    reply = client.Echo("127.0.0.1", kTimeout, {});
    EXPECT_FALSE(reply.failed);
    EXPECT_GE(reply.ms, kTimeout.count());

    // Any other end, or no program at all, is a failure.
    tree.Write("ping", "#!/bin/sh\nexit 2\n");
    EXPECT_TRUE(client.Echo("127.0.0.1", kTimeout, {}).failed);
    LinuxEchoClient none(tree.Root() / "missing", Way::Program);
    EXPECT_TRUE(none.Echo("127.0.0.1", kTimeout, {}).failed);
}

}  // namespace
}  // namespace kestrova
