#pragma once

#include <string>

#include "meter/interface_table.h"

namespace kestrova {

// The dial-up link the meter picks by itself: the last dial-up (point-to-point) row of the
// table, or null when it has none. A network card, the loopback or a VPN never qualifies.
const InterfaceRow* AutomaticDialUpLink(const InterfaceSnapshot& rows);

// The link that is paid for: the one named `interfaceName` (General/Interface), whatever its
// kind, or the automatic dial-up link when the name is empty. Null while it is not present:
// a LAN or Wi-Fi route alone is no connection to meter.
const InterfaceRow* MeteredLink(const InterfaceSnapshot& rows, const std::string& interfaceName);

}  // namespace kestrova
