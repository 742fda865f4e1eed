/*
 * Checks how a link's kernel link type, interface flags and sysfs marks become an interface type
 * and a link class, and how those marks are read from a folder. The first test sends one table of
 * cases through both InterfaceTypeOf and LinkClassOf with identical inputs, so each row pins the
 * type and the class together. The second test builds a temporary folder for each case and hands
 * ReadLinkMarks an open directory descriptor rather than a path.
 */
#include "platform/link_fields.h"

#include <fcntl.h>
#include <net/if.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "meter/interface_table.h"
#include "platform/temp_tree.h"

namespace kestrova {
namespace {

// The links of a Linux desktop as the kernel and sysfs show them: which carry a dial-up or
// mobile-broadband connection, and which are VPN tunnels or local networks.
TEST(InterfaceTypeOf, DialUpAndMobileBroadbandButNeverVpnOrLan) {
    // kPtp is an up point-to-point link without ARP, used by the dial-up, modem and tunnel rows;
    // kBroadcast is the up Ethernet-style set used by the LAN rows.
    constexpr unsigned kPtp = IFF_UP | IFF_POINTOPOINT | IFF_NOARP;
    constexpr unsigned kBroadcast = IFF_UP | IFF_BROADCAST | IFF_MULTICAST;
    // Each row holds a label for failure output, the link type, the flags, whether a tun_flags
    // mark exists, the uevent device type (empty for none), and the expected type and class.
    struct Case {
        const char* what;
        std::int64_t linkType;
        unsigned flags;
        bool tunFlags;
        const char* devType;
        int expected;
        LinkClass why;  // kept for the rule and the options dialog
    };
    // As the expected values show, the loopback flag wins over a PPP link type and a wwan mark. A
    // wwan device type makes even a broadcast link mobile broadband. A tun mark or a wireguard
    // type makes a link a tunnel, except on the PPP link type. The point-to-point flag alone gives
    // dial-up only off the Ethernet link type. DialUp and MobileBroadband always map to
    // kIfTypePpp, Tunnel and Other to kIfTypeOther.
    const Case cases[] = {
        {"pppd link", 512, kPtp, false, "", kIfTypePpp, LinkClass::DialUp},
        {"PPP link type without the flag", 512, IFF_UP, false, "", kIfTypePpp, LinkClass::DialUp},
        {"TUN switched to PPP (the tests' modem)", 512, kPtp, true, "", kIfTypePpp,
         LinkClass::DialUp},
        {"raw-IP modem (wwan subsystem)", 519, kPtp, false, "wwan", kIfTypePpp,
         LinkClass::MobileBroadband},
        {"raw-IP link type alone", 519, IFF_UP, false, "", kIfTypePpp, LinkClass::MobileBroadband},
        {"qmi_wwan in raw-IP mode", 65534, kPtp, false, "wwan", kIfTypePpp,
         LinkClass::MobileBroadband},
        {"cdc_mbim", 1, IFF_UP | IFF_NOARP, false, "wwan", kIfTypePpp, LinkClass::MobileBroadband},
        {"qmi_wwan in Ethernet mode", 1, kBroadcast, false, "wwan", kIfTypePpp,
         LinkClass::MobileBroadband},
        {"other point-to-point link", 65534, kPtp, false, "", kIfTypePpp, LinkClass::DialUp},
        {"OpenVPN TUN", 65534, kPtp, true, "", kIfTypeOther, LinkClass::Tunnel},
        {"TAP VPN", 1, kBroadcast, true, "", kIfTypeOther, LinkClass::Tunnel},
        {"WireGuard", 65534, kPtp, false, "wireguard", kIfTypeOther, LinkClass::Tunnel},
        {"GRE tunnel", 778, kPtp, false, "", kIfTypeOther, LinkClass::Tunnel},
        {"IPv6-in-IPv4 (SIT) tunnel", 776, kPtp, false, "", kIfTypeOther, LinkClass::Tunnel},
        {"Ethernet", 1, kBroadcast, false, "", kIfTypeOther, LinkClass::Other},
        {"Ethernet-like USB tethering", 1, kBroadcast, false, "", kIfTypeOther, LinkClass::Other},
        {"Wi-Fi", 1, kBroadcast, false, "wlan", kIfTypeOther, LinkClass::Other},
        {"Ethernet marked point-to-point", 1, kPtp, false, "", kIfTypeOther, LinkClass::Other},
        {"down link of no kind", 65534, 0, false, "", kIfTypeOther, LinkClass::Other},
        {"loopback", 772, IFF_UP | IFF_LOOPBACK, false, "", kIfTypeLoopback, LinkClass::Loopback},
        {"loopback flag over PPP type", 512, IFF_LOOPBACK | IFF_POINTOPOINT, false, "",
         kIfTypeLoopback, LinkClass::Loopback},
        {"loopback over a wwan mark", 772, IFF_LOOPBACK, false, "wwan", kIfTypeLoopback,
         LinkClass::Loopback},
    };
    // The marks are built as a braced pair in LinkMarks' field order, tunFlags then devType, the
    // same order the second test's expected values use.
    for (const Case& c : cases) {
        EXPECT_EQ(InterfaceTypeOf(c.linkType, c.flags, {c.tunFlags, c.devType}), c.expected)
            << c.what;
        EXPECT_EQ(LinkClassOf(c.linkType, c.flags, {c.tunFlags, c.devType}), c.why) << c.what;
    }
}

TEST(ReadLinkMarks, TunFlagsFileAndDevTypeOfUevent) {
    struct Case {
        const char* what;
        bool tunFlags;
        const char* uevent;  // nullptr: no file
        LinkMarks expected;
    };
    // By these cases, devType comes from a DEVTYPE= line wherever it stands and whether or not a
    // newline ends it. It is empty when the file is missing, empty or has no such line. tunFlags
    // depends only on whether tun_flags was written.
    const Case cases[] = {
        {"wwan modem", false, "DEVTYPE=wwan\nINTERFACE=wwan0\nIFINDEX=5\n", {false, "wwan"}},
        {"WireGuard", false, "DEVTYPE=wireguard\nINTERFACE=wg0\nIFINDEX=6\n", {false, "wireguard"}},
        {"DEVTYPE not first, no line end", false, "INTERFACE=wlan0\nDEVTYPE=wlan", {false, "wlan"}},
        {"TUN", true, "INTERFACE=tun0\nIFINDEX=7\n", {true, ""}},
        {"no uevent", false, nullptr, {false, ""}},
        {"empty uevent", true, "", {true, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case, so one row's files never carry into the next.
        test::TempTree tree;
        if (c.tunFlags) tree.Write("tun_flags", "0x1001\n");
        if (c.uevent != nullptr) tree.Write("uevent", c.uevent);
        // O_DIRECTORY because ReadLinkMarks reads relative to a directory descriptor. The
        // descriptor is closed right after the read, before any check.
        const int folder = ::open(tree.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        const LinkMarks marks = ReadLinkMarks(folder);
        ::close(folder);
        EXPECT_EQ(marks.tunFlags, c.expected.tunFlags);
        EXPECT_EQ(marks.devType, c.expected.devType);
    }
}

}  // namespace
}  // namespace kestrova
