/*
 * Walks the snapshot backwards, so the first dial-up row met is the last.
 */
#include "meter/interface_table.h"

namespace kestrova {

std::optional<std::size_t> LastDialUpRow(const InterfaceSnapshot& rows) {
    for (auto i = rows.size(); i-- > 0;) {
        if (IsDialUpRow(rows[i])) return i;
    }
    return std::nullopt;
}

}  // namespace kestrova
