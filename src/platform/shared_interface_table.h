#pragma once

#include <chrono>

#include "meter/interface_table.h"

namespace kestrova {

// The interface table the meter reads each tick, kept for the others that list the links (the
// dial-up list), so that a second's links are read once. The window thread's, or a thread holding
// its lock (the tick).
class SharedInterfaceTable : public InterfaceTable {
public:
    explicit SharedInterfaceTable(InterfaceTable& source) : source_(source) {}

    // A snapshot taken now, kept for Recent.
    InterfaceSnapshot Snapshot() override;
    // The last good snapshot when it is younger than `maxAge`, otherwise one taken now.
    const InterfaceSnapshot& Recent(std::chrono::milliseconds maxAge);

    // How many snapshots were taken from the source.
    long Taken() const { return taken_; }

private:
    using Clock = std::chrono::steady_clock;
    InterfaceTable& source_;
    InterfaceSnapshot last_;
    Clock::time_point takenAt_{};
    long taken_ = 0;
};

}  // namespace kestrova
