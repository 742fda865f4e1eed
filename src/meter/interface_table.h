#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrova {

// Interface type of a dial-up (point-to-point) link.
inline constexpr int kIfTypePpp = 23;
inline constexpr int kIfTypeOther = 1;
inline constexpr int kIfTypeLoopback = 24;

// What kind of link a row is, as far as paying for it goes.
enum class LinkClass {
    Other,            // Ethernet, Wi-Fi, a tethered phone: paid only when the system says metered
    DialUp,           // PPP and other point-to-point links
    MobileBroadband,  // a mobile-broadband modem (DEVTYPE wwan), whatever its link type
    Tunnel,           // a VPN or IP tunnel: its bytes also cross the link below it
    Loopback,
};

// One row of the interface table: what the meter needs of a network interface.
struct InterfaceRow {
    int index = 0;  // the kernel's interface index: tells a re-created link from the old one
    std::string name;
    int type = kIfTypeOther;
    std::uint64_t inOctets = 0;   // bytes received
    std::uint64_t outOctets = 0;  // bytes sent
    std::uint64_t speed = 0;      // nominal speed, bits per second; 0 when unknown
    LinkClass linkClass = LinkClass::Other;
};

using InterfaceSnapshot = std::vector<InterfaceRow>;

// The system's interface table, in interface-index order.
class InterfaceTable {
public:
    virtual ~InterfaceTable() = default;
    // An empty snapshot when the table cannot be read.
    virtual InterfaceSnapshot Snapshot() = 0;
};

// A dial-up link: what the meter counts when no link is named, and what the dial-up list
// shows.
inline bool IsDialUpRow(const InterfaceRow& row) {
    return row.type == kIfTypePpp;
}

// The index of the last dial-up row of the snapshot; none when it has none.
std::optional<std::size_t> LastDialUpRow(const InterfaceSnapshot& rows);

}  // namespace kestrova
