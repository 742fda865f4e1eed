#include "meter/metered_link.h"

#include <algorithm>

namespace kestrova {

const InterfaceRow* AutomaticDialUpLink(const InterfaceSnapshot& rows) {
    const std::optional<std::size_t> index = LastDialUpRow(rows);
    return index ? &rows[*index] : nullptr;
}

const InterfaceRow* MeteredLink(const InterfaceSnapshot& rows, const std::string& interfaceName) {
    if (interfaceName.empty()) return AutomaticDialUpLink(rows);
    const auto named = std::find_if(rows.begin(), rows.end(),
                                    [&](const InterfaceRow& r) { return r.name == interfaceName; });
    return named == rows.end() ? nullptr : &*named;
}

}  // namespace kestrova
