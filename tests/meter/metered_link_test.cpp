// The rule that decides which links are paid for.

#include "meter/metered_link.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace kestrova::testing {
namespace {

// Fills only the index, name, type and link class and leaves every other field as a default
// InterfaceRow holds it, so the cases differ only in what these four carry.
InterfaceRow Row(int index, const std::string& name, int type, LinkClass linkClass) {
    InterfaceRow row;
    row.index = index;
    row.name = name;
    row.type = type;
    row.linkClass = linkClass;
    return row;
}

// One link at a time, with and without the network manager's word on it.
TEST(MeteredLinkRule, EachKindOfLink) {
    // PPP stays DialUp whatever the manager or the user says of it, as the GuessNo and No cases
    // below expect.
    const InterfaceRow ppp = Row(2, "ppp0", kIfTypePpp, LinkClass::DialUp);
    // qmi_wwan in raw-IP mode: link type "none" with DEVTYPE=wwan.
    const InterfaceRow wwan = Row(3, "wwan0", kIfTypePpp, LinkClass::MobileBroadband);
    // OpenVPN: link type "none" too, but a TUN device.
    const InterfaceRow vpn = Row(4, "tun0", kIfTypeOther, LinkClass::Tunnel);
    // usb0 classed Other stands for a plain link: with no flag it is Unpaid, so the flag alone
    // moves it to Metered (Yes, GuessYes) or NotMetered (No, GuessNo).
    const InterfaceRow ethernet = Row(5, "usb0", kIfTypeOther, LinkClass::Other);
    // Loopback stays Loopback even when the manager calls it metered.
    const InterfaceRow loopback = Row(1, "lo", kIfTypeLoopback, LinkClass::Loopback);
    // An empty optional means the manager holds no entry for the row's name.
    const std::optional<MeteredFlag> absent;
    struct Case {
        const char* what;
        // A reference to the rows above, which outlive the array of cases.
        const InterfaceRow& row;
        std::optional<MeteredFlag> flag;  // what the network manager says of it; none: absent
        // The link the user named: a match with the row gives Named over any flag, another name
        // gives OtherNamed even for PPP or a metered link.
        const char* named;
        LinkVerdict expected;
    };
    const Case cases[] = {
        {"PPP", ppp, absent, "", LinkVerdict::DialUp},
        {"PPP the manager calls not metered (PPPoE)", ppp, MeteredFlag::GuessNo, "",
         LinkVerdict::DialUp},
        {"PPP set not metered by the user", ppp, MeteredFlag::No, "", LinkVerdict::DialUp},
        {"wwan raw-IP", wwan, absent, "", LinkVerdict::MobileBroadband},
        {"TUN VPN", vpn, absent, "", LinkVerdict::Tunnel},
        {"TUN VPN the manager calls metered", vpn, MeteredFlag::Yes, "", LinkVerdict::Tunnel},
        {"Ethernet, metered yes", ethernet, MeteredFlag::Yes, "", LinkVerdict::Metered},
        {"Ethernet, metered guess-yes", ethernet, MeteredFlag::GuessYes, "", LinkVerdict::Metered},
        {"Ethernet, metered no", ethernet, MeteredFlag::No, "", LinkVerdict::NotMetered},
        {"Ethernet, metered guess-no", ethernet, MeteredFlag::GuessNo, "", LinkVerdict::NotMetered},
        {"Ethernet, metered unknown", ethernet, MeteredFlag::Unknown, "", LinkVerdict::Unpaid},
        {"Ethernet, no network manager", ethernet, absent, "", LinkVerdict::Unpaid},
        {"loopback the manager calls metered", loopback, MeteredFlag::Yes, "",
         LinkVerdict::Loopback},
        {"named Ethernet the manager calls not metered", ethernet, MeteredFlag::No, "usb0",
         LinkVerdict::Named},
        {"named VPN", vpn, absent, "tun0", LinkVerdict::Named},
        {"PPP while another link is named", ppp, absent, "usb0", LinkVerdict::OtherNamed},
        {"metered Ethernet while another link is named", ethernet, MeteredFlag::Yes, "ppp0",
         LinkVerdict::OtherNamed},
    };
    // A fresh fake per case, so no flag set for one case leaks into the next.
    for (const Case& c : cases) {
        FakeMeteredFlags manager;
        if (c.flag) manager.flags[c.row.name] = *c.flag;
        EXPECT_EQ(JudgeLink(c.row, c.named, &manager), c.expected) << c.what;
        // No network manager at all is today's rule.
        if (!c.flag) {
            // With no flag, a null manager must give the verdict that a manager knowing nothing of
            // the link gives.
            EXPECT_EQ(JudgeLink(c.row, c.named, nullptr), c.expected) << c.what;
        }
    }
}

// The whole table: every paid link counts, and the windows show the dial-up one.
TEST(MeteredLinkRule, SeveralPaidLinksAtOnce) {
    // The expected lists below follow this table order.
    const InterfaceSnapshot rows = {
        Row(1, "lo", kIfTypeLoopback, LinkClass::Loopback),
        Row(2, "eth0", kIfTypeOther, LinkClass::Other),
        Row(3, "ppp0", kIfTypePpp, LinkClass::DialUp),
        Row(4, "usb0", kIfTypeOther, LinkClass::Other),
        Row(5, "tun0", kIfTypeOther, LinkClass::Tunnel),
    };
    FakeMeteredFlags manager;
    // eth0's GuessNo keeps it unpaid and usb0's GuessYes makes it paid; lo and tun0 have no entry.
    manager.flags = {{"eth0", MeteredFlag::GuessNo}, {"usb0", MeteredFlag::GuessYes}};
    // Turns the returned pointers into names so the results compare by value.
    const auto names = [](const std::vector<const InterfaceRow*>& paid) {
        std::vector<std::string> result;
        for (const InterfaceRow* row : paid) result.push_back(row->name);
        return result;
    };
    EXPECT_EQ(names(PaidLinks(rows, "", &manager)), (std::vector<std::string>{"ppp0", "usb0"}));
    // ppp0 is shown although usb0 is paid too.
    EXPECT_EQ(MeteredLink(rows, "", &manager)->name, "ppp0");
    // Without a manager usb0's GuessYes is never read, so only ppp0 is paid.
    EXPECT_EQ(names(PaidLinks(rows, "", nullptr)), (std::vector<std::string>{"ppp0"}));
    // Naming eth0 makes it the only paid link despite its GuessNo, and ppp0 drops out.
    EXPECT_EQ(names(PaidLinks(rows, "eth0", &manager)), (std::vector<std::string>{"eth0"}));
    // A name absent from the table leaves nothing paid.
    EXPECT_EQ(PaidLinks(rows, "wlan0", &manager).size(), 0u);
    // Without a dial-up link the metered one is shown.
    const InterfaceSnapshot phoneOnly(rows.begin(), rows.begin() + 2);
    // Yes turns eth0 into a paid link, which MeteredLink then falls back to.
    manager.flags["eth0"] = MeteredFlag::Yes;
    EXPECT_EQ(MeteredLink(phoneOnly, "", &manager)->name, "eth0");
}

}  // namespace
}  // namespace kestrova::testing
