#include "platform/shared_interface_table.h"

namespace kestrova {

InterfaceSnapshot SharedInterfaceTable::Snapshot() {
    const std::lock_guard hold(mutex_);
    return SnapshotHeld();
}

InterfaceSnapshot SharedInterfaceTable::SnapshotHeld() {
    InterfaceSnapshot rows = source_.Snapshot();
    ++taken_;
    // Assigned into the kept one, whose room is reused from second to second.
    last_ = rows;
    takenAt_ = Clock::now();
    return rows;
}

InterfaceSnapshot SharedInterfaceTable::Recent(std::chrono::milliseconds maxAge) {
    const std::lock_guard hold(mutex_);
    if (last_.empty() || Clock::now() - takenAt_ > maxAge) SnapshotHeld();
    return last_;
}

}  // namespace kestrova
