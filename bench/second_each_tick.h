#pragma once

// Ticks back to back as the running program's ticks, a second apart: the meter counts the
// seconds between two ticks by the monotonic clock, and would count none.

#include <cstdint>

#include "meter/clock.h"
#include "meter/meter.h"

namespace kestrova::bench {

// The machine's clock, read as the program reads it, but a second later at each look at the
// time elapsed: the meter looks once a counted tick.
class SecondEachTickClock : public Clock {
public:
    explicit SecondEachTickClock(const Clock& clock) : clock_(clock) {}
    LocalDateTime Now() const override { return clock_.Now(); }
    std::int64_t MonotonicNs() const override {
        return clock_.MonotonicNs() + ++looks_ * std::int64_t{1'000'000'000};
    }

private:
    const Clock& clock_;
    mutable std::int64_t looks_ = 0;
};

// `ports` on `clock`.
inline MeterPorts OnClock(const MeterPorts& ports, const Clock& clock) {
    return MeterPorts{
        .folders = ports.folders,
        .settings = ports.settings,
        .online = ports.online,
        .interfaces = ports.interfaces,
        .address = ports.address,
        .clock = clock,
        .rates = ports.rates,
        .flags = ports.flags,
        .locale = ports.locale,
        .syncToDisk = ports.syncToDisk,
        .statsWatch = ports.statsWatch,
        .usage = ports.usage,
        .meteredFlags = ports.meteredFlags,
    };
}

}  // namespace kestrova::bench
