/*
 * Takes the last dial-up row in the interface table, or keeps `previous` when none is found.
 */
#include "meter/interface_table.h"

namespace kestrova {

int ChoosePppRow(const InterfaceSnapshot& rows, int previous) {
    for (auto i = rows.size(); i-- > 0;) {
        if (IsDialUpRow(rows[i])) return static_cast<int>(i);
    }
    return previous;
}

}  // namespace kestrova
