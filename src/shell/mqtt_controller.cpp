/*
 * Keeps one MqttLink matched to the [Mqtt] settings and feeds it the billing period's figures as a
 * state message. Follow runs once at construction and again on each settings change. If the server
 * and names are unchanged it only republishes. Otherwise it stops the old link with an offline
 * message and starts a new one, with online plus the discovery messages as greeting and offline as
 * the last message. Publish notes the changes count and sets a steady-clock deadline ten seconds
 * ahead. MeterTicked on the window thread and LookDue on the tick thread both check that deadline
 * and count. Problems the link reports on its own thread are queued back to this object's thread
 * and passed to tell.
 */
#include "shell/mqtt_controller.h"

#include <chrono>

#include "base/settings_table.h"
#include "budget/budget_limits.h"
#include "publish/mqtt_messages.h"
#include "publish/published_figures.h"

namespace kestrova {

namespace {

// Ten seconds between looks at the figures.
constexpr std::int64_t kLookEveryMs = 10000;

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

MqttNames NamesOf(const Settings& settings, const std::string& machine, const std::string& unit) {
    std::string prefix = settings.Text(setting::MqttTopic);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    return {prefix.empty() ? std::string("kestrova") : prefix, machine, unit};
}

MqttServer ServerOf(const Settings& settings) {
    MqttServer server;
    server.host = settings.Text(setting::MqttHost);
    // An empty host returns a server with only its default fields. Follow reads that as "no
    // broker".
    if (server.host.empty()) return server;
    server.tls = settings.Flag(setting::MqttTls);
    const int port = settings.Integer(setting::MqttPort);
    // A port outside 1..65535 takes the default. For example, 0 gives 8883 with TLS and 1883
    // without.
    server.port = port > 0 && port < 65536 ? port : (server.tls ? 8883 : 1883);
    server.user = settings.Text(setting::MqttUser);
    server.password = settings.Text(setting::MqttPassword);
    // The CA file is read only when TLS is on.
    if (server.tls) server.caFile = settings.Text(setting::MqttCaFile);
    return server;
}

}  // namespace

MqttController::MqttController(MqttPorts ports) : ports_(std::move(ports)) {
    Follow();
    // Follow has already run once above; after that it runs again on each settings change.
    listening_ = ports_.settings.Listen([this] { Follow(); });
}

MqttController::~MqttController() {
    Disconnect();
}

void MqttController::Follow() {
    const MqttServer server = ServerOf(ports_.settings);
    const MqttNames names = NamesOf(ports_.settings, MachineId(ports_.hostName), ports_.flags.unit);
    if (link_ && server == server_ && names == names_) {
        Publish();  // the limits, the money unit may have changed
        return;
    }
    // With no link and no host there is nothing to stop or start.
    if (!link_ && server.host.empty()) return;
    // Any other difference stops the current link first, even when the new settings name no
    // broker.
    Disconnect();
    if (server.host.empty() || !ports_.makeLink) return;
    link_ = ports_.makeLink();
    // makeLink may return none. Then no link is kept, and publishing_ stays false.
    if (!link_) return;
    // Called on the link's thread, which Stop ends before the controller goes.
    link_->WhenProblem([this] {
        QMetaObject::invokeMethod(
            this, [this] { TellProblems(); }, Qt::QueuedConnection);
    });
    server_ = server;
    names_ = names;
    // The greeting sends online first, then the discovery configs.
    std::vector<MqttMessage> greeting = {{names.AvailabilityTopic(), std::string(kOnline)}};
    for (MqttMessage& m : DiscoveryMessages(names)) greeting.push_back(std::move(m));
    link_->Start(server, "kestrova-" + names.machine,
                 {names.AvailabilityTopic(), std::string(kOffline)}, std::move(greeting));
    // Set before the first Publish, so LookDue can answer true from then on.
    publishing_ = true;
    Publish();
}

void MqttController::Disconnect() {
    publishing_ = false;
    if (!link_) return;
    // Bounded: the link gives its thread a second at most, and the goodbye is only queued.
    link_->Stop({names_.AvailabilityTopic(), std::string(kOffline)});
    link_.reset();
}

bool MqttController::LookDue() const {
    // The cheap checks come first, so changes(), which may take the lock, is asked only once the
    // deadline has passed.
    return publishing_ && NowMs() >= nextLookMs_ && ports_.changes && ports_.changes() != lookedAt_;
}

void MqttController::MeterTicked() {
    if (!link_ || NowMs() < nextLookMs_) return;
    // Even after ten seconds nothing is sent while the count is unchanged. Follow's own calls to
    // Publish skip this check.
    if (ports_.changes && ports_.changes() == lookedAt_) return;
    Publish();
}

void MqttController::Publish() {
    if (!link_) return;
    // Noted before the figures are made: a change meanwhile is looked at next time.
    if (ports_.changes) lookedAt_ = ports_.changes();
    // The next look is due ten seconds from now, whether or not the figures change meanwhile.
    nextLookMs_ = NowMs() + kLookEveryMs;
    const PublishedFigures figures = PublishedFiguresOf(
        ports_.figures(), ReadBudgetLimits(ports_.settings, nullptr), ports_.budget());
    link_->PublishState(StateMessage(names_, figures));
    TellProblems();
}

std::int64_t MqttController::NowMs() const {
    // The injected clock when one is given, otherwise the steady clock.
    return ports_.steadyMs ? ports_.steadyMs() : SteadyMs();
}

void MqttController::TellProblems() {
    if (!link_) return;
    // Drains every queued problem. With no tell port they are taken and dropped.
    while (const auto problem = link_->TakeProblem())
        if (ports_.tell) ports_.tell(*problem);
}

}  // namespace kestrova
