#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/local_date_time.h"

namespace kestrova {

// What one tick added to the month: a counted second with its bytes and money, or money alone
// (the started minute charged when a connection ends, the month changes or the program closes).
struct Usage {
    LocalDateTime at;  // the tick's moment
    std::string link;  // the metered link's name
    int seconds = 0;   // 1 for a counted second, 0 for a charge alone
    std::uint64_t bytesIn = 0, bytesOut = 0;
    double money = 0;
};

// Receives what the meter counts, beside the month file; the meter's figures stay the record.
class UsageSink {
public:
    virtual ~UsageSink() = default;
    virtual void Used(const Usage& usage) = 0;
    // The connection ended or the program closes: whatever is held back is stored now.
    virtual void ConnectionEnded() = 0;
    // Metering paused: whatever is held back is stored now, the connection going on.
    virtual void StoreHeldBack() {}
    // Problems to show the user (a refused write), each once; the meter passes them on with
    // its own.
    virtual std::vector<std::string> TakeMessages() { return {}; }
    virtual bool HasMessages() const { return false; }
};

}  // namespace kestrova
