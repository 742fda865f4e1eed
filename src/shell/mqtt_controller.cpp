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

MqttServer ServerOf(const Settings& settings) {
    MqttServer server;
    server.host = settings.Text(setting::MqttHost);
    if (server.host.empty()) return server;
    server.tls = settings.Flag(setting::MqttTls);
    const int port = settings.Integer(setting::MqttPort);
    server.port = port > 0 && port < 65536 ? port : (server.tls ? 8883 : 1883);
    server.user = settings.Text(setting::MqttUser);
    server.password = settings.Text(setting::MqttPassword);
    if (server.tls) server.caFile = settings.Text(setting::MqttCaFile);
    return server;
}

}  // namespace

MqttController::MqttController(MqttPorts ports) : ports_(std::move(ports)) {
    timer_.setInterval(kLookEveryMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Publish(); });
    Follow();
    listening_ = ports_.settings.Listen([this] { Follow(); });
}

MqttController::~MqttController() {
    Disconnect();
}

void MqttController::Follow() {
    const MqttServer server = ServerOf(ports_.settings);
    const MqttNames names = NamesOf(ports_.settings, MachineId(ports_.hostName), ports_.flags.unit);
    if (link_ && server == server_ && names == names_) return;
    if (!link_ && server.host.empty()) return;
    Disconnect();
    if (server.host.empty() || !ports_.makeLink) return;
    link_ = ports_.makeLink();
    if (!link_) return;
    server_ = server;
    names_ = names;
    std::vector<MqttMessage> greeting = {{names.AvailabilityTopic(), std::string(kOnline)}};
    for (MqttMessage& m : DiscoveryMessages(names)) greeting.push_back(std::move(m));
    link_->Start(server, "kestrova-" + names.machine,
                 {names.AvailabilityTopic(), std::string(kOffline)}, std::move(greeting));
    Publish();
    timer_.start();
}

void MqttController::Disconnect() {
    timer_.stop();
    if (!link_) return;
    // Bounded: the link gives its thread a second at most, and the goodbye is only queued.
    link_->Stop({names_.AvailabilityTopic(), std::string(kOffline)});
    link_.reset();
}

void MqttController::Publish() {
    if (!link_) return;
    const PublishedFigures figures = PublishedFiguresOf(
        ports_.figures(), ReadBudgetLimits(ports_.settings, nullptr), ports_.budget());
    link_->PublishState(StateMessage(names_, figures));
    while (const auto problem = link_->TakeProblem())
        if (ports_.tell) ports_.tell(*problem);
}

}  // namespace kestrova
