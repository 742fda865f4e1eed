#pragma once

#include <chrono>
#include <mutex>

#include "meter/interface_table.h"

namespace kestrova {

// The interface table the meter reads each tick, kept for the others that list the links (the
// dial-up list, the options), so that a second's links are read once. Threads: any; one at a
// time reads the source.
class SharedInterfaceTable : public InterfaceTable {
public:
    explicit SharedInterfaceTable(InterfaceTable& source) : source_(source) {}

    // A snapshot taken now, kept for Recent.
    InterfaceSnapshot Snapshot() override;
    // The last good snapshot when it is younger than `maxAge`, otherwise one taken now.
    InterfaceSnapshot Recent(std::chrono::milliseconds maxAge);

    // How many snapshots were taken from the source.
    long Taken() const {
        const std::lock_guard hold(mutex_);
        return taken_;
    }

private:
    using Clock = std::chrono::steady_clock;
    InterfaceSnapshot SnapshotHeld();

    mutable std::mutex mutex_;
    InterfaceTable& source_;
    InterfaceSnapshot last_;
    Clock::time_point takenAt_{};
    long taken_ = 0;
};

}  // namespace kestrova
