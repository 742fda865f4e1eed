// pppd's pid files, the check that a pid is still that pppd, and the line it runs on.
#include "platform/pppd_link.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "platform/temp_tree.h"
#include "support/child_process.h"

namespace kestrova {
namespace {

TEST(PppdPidFiles, ALinkIsNamedByItsLinknamePidFile) {
    test::TempTree tree;
    const auto v25 = tree.Root() / "run/pppd";
    const auto v24 = tree.Root() / "run";
    tree.Write("run/ppp-Provider.pid", "1234\nppp0\n");
    tree.Write("run/ppp-Other.pid", "55\nppp1\n");
    tree.Write("run/ppp-Broken.pid", "x12\nppp3\n");
    tree.Write("run/ppp7.pid", "77\n");
    tree.Write("run/pppd/ppp-Modem.pid", "99\nwwan-ppp\n");

    const auto provider = FindPppdPidFile({v25, v24}, "ppp0");
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->linkName, "Provider");
    EXPECT_EQ(provider->pid, 1234);
    EXPECT_EQ(provider->file, v24 / "ppp-Provider.pid");
    EXPECT_EQ(FindPppdPidFile({v25, v24}, "wwan-ppp")->linkName, "Modem");
    // Without linkname pppd writes only <ifname>.pid: the pid, and no name.
    const auto plain = FindPppdPidFile({v25, v24}, "ppp7");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pid, 77);
    EXPECT_EQ(plain->linkName, "");
    EXPECT_FALSE(FindPppdPidFile({v25, v24}, "ppp3"));
    EXPECT_FALSE(FindPppdPidFile({v25, v24}, "eth0"));
    EXPECT_FALSE(FindPppdPidFile({tree.Root() / "missing"}, "ppp0"));
}

TEST(PppdPidFiles, OnlyThePppdThatWroteTheFileCounts) {
    test::TempTree tree;
    timespec beforeStart{};
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &beforeStart), 0);
    testing::ChildProcess pppd("pppd");
    testing::ChildProcess bystander("bystander");
    tree.Write("ppp-a.pid", std::to_string(pppd.Pid()) + "\nppp0\n");
    tree.Write("ppp-b.pid", std::to_string(bystander.Pid()) + "\nppp0\n");
    EXPECT_TRUE(IsPppdOf(pppd.Pid(), tree.Root() / "ppp-a.pid"));
    EXPECT_FALSE(IsPppdOf(bystander.Pid(), tree.Root() / "ppp-b.pid"));

    // A file written before the process started is another pppd's, whose number it took: a few
    // seconds before this process's own start (past the second's leeway the boot time's whole
    // seconds need), whatever the machine's uptime.
    const timespec before{beforeStart.tv_sec - 3, beforeStart.tv_nsec};
    const timespec backdated[2] = {before, before};
    ASSERT_EQ(::utimensat(AT_FDCWD, (tree.Root() / "ppp-a.pid").c_str(), backdated, 0), 0);
    EXPECT_FALSE(IsPppdOf(pppd.Pid(), tree.Root() / "ppp-a.pid"));
    EXPECT_FALSE(IsPppdOf(0, tree.Root() / "ppp-a.pid"));
}

TEST(PppdPidFiles, TheDeviceIsTheLineOnItsCommandLine) {
    test::TempTree tree;
    using namespace std::string_literals;
    tree.Write("proc/10/cmdline",
               "/usr/sbin/pppd\0/dev/ttyUSB0\0"
               "115200\0linkname\0x\0"s);
    tree.Write("proc/11/cmdline", "pppd\0ttyS1\0"s);
    tree.Write("proc/12/cmdline", "pppd\0call\0provider\0"s);
    EXPECT_EQ(PppdDevice(10, tree.Root() / "proc"), "/dev/ttyUSB0");
    EXPECT_EQ(PppdDevice(11, tree.Root() / "proc"), "/dev/ttyS1");
    EXPECT_EQ(PppdDevice(12, tree.Root() / "proc"), "");
    EXPECT_EQ(PppdDevice(13, tree.Root() / "proc"), "");
}

}  // namespace
}  // namespace kestrova
