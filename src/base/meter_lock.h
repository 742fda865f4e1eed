#pragma once

#include <mutex>

#include "base/thread_check.h"

namespace kestrova {

// The lock on what the metering tick owns: the meter, the day ledger and the period book, and
// the values the tick reads that the window thread changes (the settings, the rate table, the
// money unit). The tick thread holds it for the length of a tick; the window thread takes it
// only for the moment it calls into what the tick owns, or changes what the tick reads, never
// across a box, a dialog or anything that waits. So a window handler that blocks, or an event
// loop that never sleeps, keeps the tick out no longer than the tick's own work.
// Taken again by the thread that holds it (a command of the meter writes a setting, which takes
// it to change the settings' values). Called from both threads, as a std::mutex
// (std::lock_guard takes it).
class MeterLock {
public:
    MeterLock() = default;
    MeterLock(const MeterLock&) = delete;
    MeterLock& operator=(const MeterLock&) = delete;

    void lock() {
        mutex_.lock();
        if (++depth_ == 1) thread_check::NoteLockHeld(true);
    }
    void unlock() {
        if (--depth_ == 0) thread_check::NoteLockHeld(false);
        mutex_.unlock();
    }

private:
    std::recursive_mutex mutex_;
    int depth_ = 0;  // the holder's takes
};

// Holds `lock` for its life; holds nothing where there is no lock (a program or a test with no
// tick apart).
class MeterHold {
public:
    explicit MeterHold(MeterLock* lock) : lock_(lock) {
        if (lock_ != nullptr) lock_->lock();
    }
    ~MeterHold() {
        if (lock_ != nullptr) lock_->unlock();
    }
    MeterHold(const MeterHold&) = delete;
    MeterHold& operator=(const MeterHold&) = delete;

private:
    MeterLock* lock_;
};

}  // namespace kestrova
