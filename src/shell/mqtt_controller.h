#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/period_figures.h"
#include "base/program_flags.h"
#include "base/settings.h"
#include "budget/budget_state.h"
#include "publish/mqtt_link.h"

namespace kestrova {

struct MqttPorts {
    Settings& settings;
    const ProgramFlags& flags;  // the money unit
    // A new link to a broker, made each time the settings name another.
    std::function<std::unique_ptr<MqttLink>()> makeLink;
    std::string hostName;
    // The current billing period's figures and the budget's state as they stand.
    std::function<PeriodFigures()> figures;
    std::function<BudgetState()> budget;
    // A count that grows whenever the figures or the budget's state may have changed (the
    // ledger's and the budget's own counts); asked on either thread, cheaply.
    std::function<std::uint64_t()> changes;
    // The steady clock in milliseconds; none: the system's.
    std::function<std::int64_t()> steadyMs;
    // Tells the user a problem with the broker (a desktop notification).
    std::function<void(const std::string&)> tell;
};

// The household's dashboard: while [Mqtt] Host is set, the billing period's figures go to the
// broker as a retained state message whenever they have changed (at most every ten seconds, the
// ledger's pace), with Home Assistant's discovery configs and the availability at each
// connection and "offline" as the last will. Nothing is looked at while nothing changes: the tick
// asks LookDue, which compares a count, and wakes the window thread only when it says so; a
// problem of the link is told when the link reports it. The link connects on a thread of its own: a
// broker down, slow or refusing holds neither the tick nor the window. A change of the [Mqtt]
// settings (the options or a hand edit) says "offline" to the broker left and connects to the new
// one. Threads: window thread, but LookDue on the tick thread.
class MqttController : public QObject {
public:
    explicit MqttController(MqttPorts ports);
    ~MqttController() override;

    // Whether the window thread is to run MeterTicked now: a broker is set, what is published
    // has changed since the last look, and that look is ten seconds old. Tick thread, under the
    // meter lock.
    bool LookDue() const;
    // After a metering tick: publishes the state if it changed, at the pace above.
    void MeterTicked();

private:
    // Connects as the settings now say, unless that is the connection already made.
    void Follow();
    void Disconnect();
    void Publish();
    void TellProblems();
    std::int64_t NowMs() const;

    MqttPorts ports_;
    std::atomic<bool> publishing_{false};      // a link is there
    std::atomic<std::uint64_t> lookedAt_{0};   // the count of changes at the last look
    std::atomic<std::int64_t> nextLookMs_{0};  // the steady clock's, for the next look
    std::unique_ptr<MqttLink> link_;
    MqttServer server_;
    MqttNames names_;
    Settings::Subscription listening_;
};

}  // namespace kestrova
