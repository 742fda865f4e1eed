// The Linux dial-up list on a fake interface table and pid files of the test's own: which
// links are connections, their names, what a refresh costs, and a hang-up that signals only
// the pppd of the link.
#include "platform/linux_dial_up_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include "platform/temp_tree.h"
#include "support/child_process.h"
#include "support/fakes.h"

namespace kestrova {
namespace {

// Names no link of the machine has.
constexpr const char* kModem = "kv-nolink-ppp";
constexpr const char* kNamed = "kv-nolink-eth";

class LinuxDialUpListTest : public ::testing::Test {
protected:
    LinuxDialUpListTest() {
        interfaces.Link(1, "lo").type = kIfTypeLoopback;
        interfaces.Link(2, kNamed).type = kIfTypeOther;
        interfaces.Link(3, kModem);                               // a dial-up link
        interfaces.Link(4, "kv-nolink-vpn").type = kIfTypeOther;  // a VPN tunnel
    }
    LinuxDialUpList Make() {
        DialUpPlaces places;
        places.pidFolders = {tree.Root() / "run/pppd", tree.Root() / "run"};
        places.sysfsRoot = tree.Root() / "sys/class/net";
        return LinuxDialUpList(
            shared, [this] { return metered; }, places);
    }
    std::vector<std::string> Entries(const DialUpList& list) {
        std::vector<std::string> entries;
        for (std::size_t i = 0; i < list.Count(); ++i) entries.push_back(list.Item(i).entryName);
        return entries;
    }

    test::TempTree tree;
    testing::FakeInterfaces interfaces;
    SharedInterfaceTable shared{interfaces};
    std::string metered;
};

TEST_F(LinuxDialUpListTest, DialUpLinksAndTheMeteredLinkAreListed) {
    tree.Write("run/ppp-Провайдер.pid", "1\n" + std::string(kModem) + "\n");
    auto list = Make();
    list.Refresh(false);
    EXPECT_EQ(Entries(list), std::vector<std::string>{"Провайдер"});
    EXPECT_EQ(list.Item(0).interfaceName, kModem);
    EXPECT_EQ(list.Item(0).linkIndex, 3);
    // A link that is gone by the status call is disconnected.
    EXPECT_EQ(list.StateTextOf(list.Item(0)), "Отключено");
    EXPECT_FALSE(list.Exists(list.Item(0)));

    metered = kNamed;  // the user names the link to meter, whatever its kind
    list.Refresh(false);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{kNamed, "Провайдер"}));

    // Unnamed again: a phone NetworkManager calls metered is listed, a VPN it calls metered
    // is not.
    metered.clear();
    testing::FakeMeteredFlags manager;
    manager.flags = {{kNamed, MeteredFlag::GuessYes}, {"kv-nolink-vpn", MeteredFlag::Yes}};
    interfaces.rows.back().linkClass = LinkClass::Tunnel;
    list.UseMeteredFlags(&manager);
    list.Refresh(true);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{kNamed, "Провайдер"}));
    manager.flags[kNamed] = MeteredFlag::No;
    list.Refresh(true);
    EXPECT_EQ(Entries(list), std::vector<std::string>{"Провайдер"});
}

// The device column: the link's driver, else its kind in words (a phone seen as a network
// card without a device of its own, such as a veth pair's end, is Ethernet).
TEST_F(LinuxDialUpListTest, TheDeviceIsTheDriverOrTheKindOfLink) {
    struct Case {
        const char* type;
        const char* devType;
        const char* driver;
        const char* shown;
    };
    const Case cases[] = {
        {"1", "", "", "Ethernet"},  {"1", "", "rndis_host", "rndis_host"},
        {"1", "wlan", "", "Wi-Fi"}, {"519", "", "", "модем"},
        {"512", "", "", "PPP"},     {"65534", "", "", "точка-точка"},
    };
    metered = kNamed;
    for (const Case& c : cases) {
        std::filesystem::remove_all(tree.Root() / "sys");
        const std::string folder = std::string("sys/class/net/") + kNamed;
        tree.Write(folder + "/type", std::string(c.type) + "\n");
        tree.Write(folder + "/uevent",
                   *c.devType ? std::string("DEVTYPE=") + c.devType + "\n" : std::string());
        if (*c.driver) {
            tree.Write(std::string("sys/drivers/") + c.driver + "/bind", "");
            std::filesystem::create_directories(tree.Root() / folder / "device");
            std::filesystem::create_directory_symlink(tree.Root() / "sys/drivers" / c.driver,
                                                      tree.Root() / folder / "device/driver");
        }
        auto list = Make();
        list.Refresh(false);
        ASSERT_GE(list.Count(), 1u);
        EXPECT_EQ(list.Item(0).interfaceName, kNamed);
        EXPECT_EQ(list.Item(0).deviceName, c.shown) << c.type << " " << c.devType;
    }
}

TEST_F(LinuxDialUpListTest, AFailedReadIsAnErrorAndLeavesTheListEmpty) {
    auto list = Make();
    list.Refresh(false);
    ASSERT_EQ(list.Count(), 1u);
    interfaces.rows.clear();
    EXPECT_THROW(list.Refresh(true), DialUpError);
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(LinuxDialUpListTest, ADiallerThatWritesItsPidFileLateIsFoundInTheLinksFirstSeconds) {
    auto list = Make();
    list.Refresh(false);
    EXPECT_EQ(list.Item(0).entryName, kModem);
    tree.Write("run/ppp-Late.pid", "1\n" + std::string(kModem) + "\n");
    list.Refresh(false);
    EXPECT_EQ(list.Item(0).entryName, "Late");
    // Once it is known it is not looked for again.
    const long descriptions = list.Descriptions();
    for (int i = 0; i < 5; ++i) list.Refresh(false);
    EXPECT_EQ(list.Descriptions(), descriptions);
}

TEST_F(LinuxDialUpListTest, ASecondsRefreshReusesTheMetersSnapshotAndTheNames) {
    tree.Write("run/ppp-Provider.pid", "1\n" + std::string(kModem) + "\n");
    auto list = Make();
    shared.Snapshot();  // the meter's tick
    for (int i = 0; i < 5; ++i) list.Refresh(false);
    EXPECT_EQ(shared.Taken(), 1);
    EXPECT_EQ(interfaces.snapshots, 1);
    EXPECT_EQ(list.Descriptions(), 1);  // pid files are read when the link appears
    list.Refresh(true);                 // after a hang-up the links as they are now
    EXPECT_EQ(interfaces.snapshots, 2);

    interfaces.Drop(3);
    interfaces.Link(5, kModem);  // made anew: another connection
    list.Refresh(true);
    EXPECT_EQ(list.Descriptions(), 2);
    EXPECT_EQ(list.Item(0).linkIndex, 5);
}

TEST_F(LinuxDialUpListTest, HangUpSignalsOnlyThePppdOfTheLink) {
    testing::ChildProcess pppd("pppd");
    testing::ChildProcess bystander("bystander");
    auto list = Make();
    list.Refresh(false);
    const DialUpConnection modem = list.Item(0);

    // A stale pid file whose number another process has now: never signalled.
    tree.Write("run/ppp-Provider.pid", std::to_string(bystander.Pid()) + "\n" + kModem + "\n");
    try {
        list.HangUp(modem);
        FAIL() << "no error";
    } catch (const DialUpError& error) {
        EXPECT_STREQ(error.what(), "RAS Error code: 3.\n\"No such process\"");
    }
    EXPECT_FALSE(bystander.EndedBy(100));

    tree.Write("run/ppp-Provider.pid", std::to_string(pppd.Pid()) + "\n" + kModem + "\n");
    list.HangUp(modem);
    EXPECT_EQ(pppd.EndedBy(), SIGTERM);
}

TEST_F(LinuxDialUpListTest, NetworkManagersConnectionIsNamedAndTakenDownByItsUuid) {
    // nmcli stood in for by a script: a modem connection on ttyUSB2 whose IP interface is the
    // dial-up link.
    const auto calls = tree.Root() / "calls";
    tree.Write("nmcli", "#!/bin/sh\necho \"$*\" >> '" + calls.string() +
                            "'\n"
                            "case \"$*\" in\n"
                            "*'connection show --active') echo 'Мой\\: модем:11-22:ttyUSB2'; "
                            "echo 'Проводное:33-44:eth0' ;;\n"
                            "*'device show ttyUSB2') echo '" +
                            kModem + "' ;;\nesac\n");
    std::filesystem::permissions(tree.Root() / "nmcli", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(tree.Root() / "nm-run");
    DialUpPlaces places;
    places.pidFolders = {tree.Root() / "run"};
    places.nmcli = tree.Root() / "nmcli";
    places.nmRunDir = tree.Root() / "nm-run";
    LinuxDialUpList list(shared, {}, places);

    list.Refresh(false);  // the link is new: NetworkManager is asked, on a thread of its own
    EXPECT_EQ(list.Item(0).entryName, kModem);
    for (int i = 0; i < 200 && list.Item(0).entryName == kModem; ++i) {
        ::usleep(10000);
        list.Refresh(false);
    }
    EXPECT_EQ(list.Item(0).entryName, "Мой: модем");
    for (int i = 0; i < 5; ++i) list.Refresh(false);  // asked once, not every second

    list.HangUp(list.Item(0));
    for (int i = 0; i < 200 && testing::ReadAll(calls).find("down") == std::string::npos; ++i)
        ::usleep(10000);
    EXPECT_EQ(testing::ReadAll(calls),
              "-w 3 -t -g NAME,UUID,DEVICE connection show --active\n"
              "-w 3 -g GENERAL.IP-IFACE device show ttyUSB2\n"
              "-w 3 -g GENERAL.IP-IFACE device show eth0\n"
              "-w 3 connection down uuid 11-22\n");
}

}  // namespace
}  // namespace kestrova
