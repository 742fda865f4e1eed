#include "meter/metered_link.h"

#include <algorithm>

namespace kestrova {

const InterfaceRow* AutomaticDialUpLink(const InterfaceSnapshot& rows) {
    const int index = ChoosePppRow(rows, -1);
    return index < 0 ? nullptr : &rows[static_cast<std::size_t>(index)];
}

const InterfaceRow* MeteredLink(const InterfaceSnapshot& rows, const std::string& interfaceName) {
    if (interfaceName.empty()) return AutomaticDialUpLink(rows);
    const auto named = std::find_if(rows.begin(), rows.end(),
                                    [&](const InterfaceRow& r) { return r.name == interfaceName; });
    return named == rows.end() ? nullptr : &*named;
}

}  // namespace kestrova
