#pragma once

#include <chrono>

namespace kestrova {

// Waits for the files the running program writes to change, and notices the reader of what
// is printed going away.
class ChangeWait {
public:
    enum class Woken {
        Changed,     // a watched file changed
        TimedOut,    // nothing happened for the time given
        ReaderGone,  // the output (or the input, where it is a pipe) was closed
    };
    virtual ~ChangeWait() = default;
    virtual Woken Wait(std::chrono::milliseconds atMost) = 0;
};

}  // namespace kestrova
