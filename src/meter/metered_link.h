#pragma once

#include <string>
#include <vector>

#include "meter/interface_table.h"
#include "meter/metered_flags.h"

namespace kestrova {

// Why a link is or is not paid for.
enum class LinkVerdict {
    Named,            // the user named it (General/Interface): paid, whatever its kind
    DialUp,           // a dial-up (PPP) link: paid
    MobileBroadband,  // a mobile-broadband modem: paid
    Metered,          // the network manager reports it metered (yes or guess-yes): paid
    NotMetered,       // the network manager reports it not metered: not paid
    Tunnel,           // a VPN or other tunnel: not paid, its bytes cross a real link too
    Loopback,         // not paid
    Unpaid,           // a LAN or Wi-Fi link nobody marked: not paid
    OtherNamed,       // another link is named: not paid
};

bool IsPaid(LinkVerdict verdict);
// Why, in the user's words: "мобильный модем, учитывается".
std::string VerdictText(LinkVerdict verdict);

// The rule for one link: a dial-up or mobile-broadband link is paid, and so is a link the
// network manager reports metered; never a tunnel or the loopback. A named link overrides it
// all: then it alone is paid. `flags` may be null (no network manager known): then only the
// dial-up rule holds. The network manager adds paid links and never takes a dial-up one
// away (it guesses "not metered" for PPPoE).
LinkVerdict JudgeLink(const InterfaceRow& row, const std::string& interfaceName,
                      const MeteredFlags* flags);

// Every paid link of `rows`, in table order.
std::vector<const InterfaceRow*> PaidLinks(const InterfaceSnapshot& rows,
                                           const std::string& interfaceName,
                                           const MeteredFlags* flags);

// The link whose name, address and speed the windows show among `paid`: the last dial-up
// one, as before several links were counted, or else the last of them; null when none.
const InterfaceRow* MainPaidLink(const std::vector<const InterfaceRow*>& paid);

// The dial-up link the meter picks by itself: the last dial-up (point-to-point) row of the
// table, or null when it has none. A network card, the loopback or a VPN never qualifies.
const InterfaceRow* AutomaticDialUpLink(const InterfaceSnapshot& rows);

// The main paid link of `rows` (see MainPaidLink). Null while none is present: a LAN or
// Wi-Fi route alone is no connection to meter.
const InterfaceRow* MeteredLink(const InterfaceSnapshot& rows, const std::string& interfaceName,
                                const MeteredFlags* flags = nullptr);

}  // namespace kestrova
