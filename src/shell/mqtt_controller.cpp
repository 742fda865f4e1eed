#include "shell/mqtt_controller.h"

#include "base/settings_table.h"
#include "budget/budget_limits.h"
#include "publish/mqtt_messages.h"
#include "publish/published_figures.h"

namespace kestrova {

namespace {

constexpr int kLookEveryMs = 10000;

MqttNames NamesOf(const Settings& settings, const std::string& machine, const std::string& unit) {
    std::string prefix = settings.Text(setting::MqttTopic);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    return {prefix.empty() ? std::string("kestrova") : prefix, machine, unit};
}

}  // namespace

MqttController::MqttController(MqttPorts ports) : ports_(std::move(ports)) {
    const Settings& settings = ports_.settings;
    MqttServer server;
    server.host = settings.Text(setting::MqttHost);
    if (server.host.empty() || !ports_.link) return;
    server.tls = settings.Flag(setting::MqttTls);
    const int port = settings.Integer(setting::MqttPort);
    server.port = port > 0 && port < 65536 ? port : (server.tls ? 8883 : 1883);
    server.user = settings.Text(setting::MqttUser);
    server.password = settings.Text(setting::MqttPassword);
    const MqttNames names = NamesOf(settings, MachineId(ports_.hostName), ports_.flags.unit);
    std::vector<MqttMessage> greeting = {{names.AvailabilityTopic(), std::string(kOnline)}};
    for (MqttMessage& m : DiscoveryMessages(names)) greeting.push_back(std::move(m));
    ports_.link->Start(server, "kestrova-" + names.machine,
                       {names.AvailabilityTopic(), std::string(kOffline)}, std::move(greeting));
    started_ = true;
    Publish();
    timer_.setInterval(kLookEveryMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Publish(); });
    timer_.start();
}

MqttController::~MqttController() {
    if (!started_) return;
    const MqttNames names = NamesOf(ports_.settings, MachineId(ports_.hostName), ports_.flags.unit);
    ports_.link->Stop({names.AvailabilityTopic(), std::string(kOffline)});
}

void MqttController::Publish() {
    const MqttNames names = NamesOf(ports_.settings, MachineId(ports_.hostName), ports_.flags.unit);
    const PublishedFigures figures = PublishedFiguresOf(
        ports_.figures(), ReadBudgetLimits(ports_.settings, nullptr), ports_.budget());
    ports_.link->PublishState(StateMessage(names, figures));
    while (const auto problem = ports_.link->TakeProblem())
        if (ports_.tell) ports_.tell(*problem);
}

}  // namespace kestrova
