#include "platform/shared_interface_table.h"

namespace kestrova {

InterfaceSnapshot SharedInterfaceTable::Snapshot() {
    InterfaceSnapshot rows = source_.Snapshot();
    ++taken_;
    // Assigned into the kept one, whose room is reused from second to second.
    last_ = rows;
    takenAt_ = Clock::now();
    return rows;
}

const InterfaceSnapshot& SharedInterfaceTable::Recent(std::chrono::milliseconds maxAge) {
    if (last_.empty() || Clock::now() - takenAt_ > maxAge) Snapshot();
    return last_;
}

}  // namespace kestrova
