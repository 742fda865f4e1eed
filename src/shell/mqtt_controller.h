#pragma once

#include <QObject>
#include <QTimer>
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
    // Tells the user a problem with the broker (a desktop notification).
    std::function<void(const std::string&)> tell;
};

// The household's dashboard: while [Mqtt] Host is set, the billing period's figures go to the
// broker as a retained state message whenever they have changed (looked at every ten seconds,
// the ledger's pace), with Home Assistant's discovery configs and the availability at each
// connection and "offline" as the last will. The link connects on a thread of its own: a broker
// down, slow or refusing holds neither the tick nor the window. A change of the [Mqtt] settings
// (the options or a hand edit) says "offline" to the broker left and connects to the new one.
// Threads: window thread only.
class MqttController : public QObject {
public:
    explicit MqttController(MqttPorts ports);
    ~MqttController() override;

private:
    // Connects as the settings now say, unless that is the connection already made.
    void Follow();
    void Disconnect();
    void Publish();

    MqttPorts ports_;
    QTimer timer_;
    std::unique_ptr<MqttLink> link_;
    MqttServer server_;
    MqttNames names_;
    Settings::Subscription listening_;
};

}  // namespace kestrova
