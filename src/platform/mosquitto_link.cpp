#include "platform/mosquitto_link.h"

#include <mosquitto.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include "base/words.h"

namespace kestrova {

namespace {

constexpr int kKeepAliveSeconds = 60;
constexpr int kQos = 1;
// How long the client's loop sleeps with nothing to do: a publication, the broker's packets and
// Stop wake it at once, so this only paces the keep-alive's look (well within its 60 s), and a
// link at rest costs no wake-up a second.
constexpr int kIdleWakeMs = 30000;
// The longest pause between tries: a broker back from an outage of any length is found again
// within it (libmosquitto's own pauses grow 2, 8, 18 s, then stay here).
constexpr int kLongestPause = 30;
constexpr std::string_view kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

void InitialiseOnce() {
    static const int initialised = mosquitto_lib_init();
    (void)initialised;
}

}  // namespace

struct MosquittoLink::Shared {
    mosquitto* client = nullptr;
    std::mutex mutex;  // everything below, shared by the caller and the network thread
    std::condition_variable changed;
    std::vector<MqttMessage> greeting;
    std::optional<MqttMessage> state;
    bool connected = false;
    bool stopping = false;
    bool finished = false;  // the network thread has returned
    std::string host;
    std::vector<std::string> told, problems;
    std::function<void()> problemTold;  // until Stop

    ~Shared() {
        if (client) mosquitto_destroy(client);
    }

    void Say(std::string problem) {
        std::lock_guard lock(mutex);
        if (std::find(told.begin(), told.end(), problem) != told.end()) return;
        told.push_back(problem);
        problems.push_back(std::move(problem));
        if (problemTold) problemTold();
    }

    void Send(const MqttMessage& m) {
        mosquitto_publish(client, nullptr, m.topic.c_str(), static_cast<int>(m.payload.size()),
                          m.payload.data(), kQos, m.retained);
    }

    // Network thread.
    static void OnConnect(mosquitto* client, void* self, int result) {
        auto& s = *static_cast<Shared*>(self);
        std::string host;
        {
            std::lock_guard lock(s.mutex);
            host = s.host;
        }
        if (result != 0) {
            // 4 and 5: the broker refused the user name and password, or this client.
            s.Say(result == 4 || result == 5
                      ? Word("Publish", "Брокер MQTT ") + host +
                            Word("Publish",
                                 " отклонил имя пользователя или пароль. Проверьте их в "
                                 "настройках, на странице «Публикация».")
                      : Word("Publish", "Брокер MQTT ") + host +
                            Word("Publish", " не принял соединение: ") +
                            mosquitto_connack_string(result));
            // Ends the client's loop: the next try is at the network thread's own pause, which
            // Stop cuts short, never at libmosquitto's, which it cannot.
            mosquitto_disconnect(client);
            return;
        }
        std::vector<MqttMessage> messages;
        {
            std::lock_guard lock(s.mutex);
            s.connected = true;
            s.told.clear();
            messages = s.greeting;
            if (s.state) messages.push_back(*s.state);
        }
        for (const MqttMessage& m : messages) s.Send(m);
    }

    // Network thread.
    static void OnDisconnect(mosquitto*, void* self, int) {
        auto& s = *static_cast<Shared*>(self);
        std::lock_guard lock(s.mutex);
        s.connected = false;
    }

    // The network thread: the name looked up and the connection made here, never by the caller.
    static void Run(std::shared_ptr<Shared> s, MqttServer server) {
        int pause = 2;
        for (;;) {
            const int connected =
                mosquitto_connect(s->client, server.host.c_str(), server.port, kKeepAliveSeconds);
            // Runs until Stop, reconnecting by itself after the growing pauses; it returns on
            // a failure it does not try again, such as a TLS handshake refused.
            const int ended = connected == MOSQ_ERR_SUCCESS
                                  ? mosquitto_loop_forever(s->client, kIdleWakeMs, 1)
                                  : connected;
            if (ended == MOSQ_ERR_TLS) {
                // The broker's certificate refused (or no TLS there): told once, tried again
                // only at the growing pauses, as the user may yet renew the certificate.
                s->Say(Word("Publish", "Брокер MQTT ") + server.host + ":" +
                       std::to_string(server.port) +
                       Word("Publish",
                            ": защищённое соединение не установлено — сертификат брокера не "
                            "прошёл проверку или брокер не говорит по TLS. Проверьте "
                            "«Сертификаты (CA)» и порт на странице «Публикация» настроек."));
            } else if (connected != MOSQ_ERR_SUCCESS) {
                s->Say(Word("Publish", "Брокер MQTT ") + server.host + ":" +
                       std::to_string(server.port) +
                       Word("Publish", " недоступен, публикация возобновится сама: ") +
                       mosquitto_strerror(connected));
            }
            std::unique_lock lock(s->mutex);
            if (s->changed.wait_for(lock, std::chrono::seconds(pause),
                                    [&s] { return s->stopping; })) {
                s->finished = true;
                s->changed.notify_all();
                return;
            }
            pause = std::min(pause * 2, kLongestPause);
        }
    }
};

MosquittoLink::MosquittoLink() : shared_(std::make_shared<Shared>()) {
    InitialiseOnce();
}

MosquittoLink::~MosquittoLink() {
    Stop({});
}

void MosquittoLink::Start(const MqttServer& server, const std::string& clientId,
                          const MqttMessage& will, std::vector<MqttMessage> greeting) {
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.mutex);
        s.greeting = std::move(greeting);
        s.host = server.host + ":" + std::to_string(server.port);
    }
    s.client = mosquitto_new(clientId.c_str(), true, &s);
    if (s.client == nullptr) {
        s.Say(Word("Publish", "Не удаётся начать публикацию MQTT: не хватает памяти."));
        return;
    }
    mosquitto_int_option(s.client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(s.client, &Shared::OnConnect);
    mosquitto_disconnect_callback_set(s.client, &Shared::OnDisconnect);
    mosquitto_reconnect_delay_set(s.client, 2, kLongestPause, true);
    mosquitto_threaded_set(s.client, true);
    mosquitto_will_set(s.client, will.topic.c_str(), static_cast<int>(will.payload.size()),
                       will.payload.data(), kQos, will.retained);
    if (!server.user.empty())
        mosquitto_username_pw_set(s.client, server.user.c_str(),
                                  server.password.empty() ? nullptr : server.password.c_str());
    if (server.tls) {
        const std::string certificates =
            server.caFile.empty() ? std::string(kSystemCertificates) : server.caFile;
        // Never in the clear where TLS was asked for: a file that cannot be read stops here.
        if (mosquitto_tls_set(s.client, certificates.c_str(), nullptr, nullptr, nullptr, nullptr) !=
            MOSQ_ERR_SUCCESS) {
            s.Say(Word("Publish", "Не удаётся включить TLS для MQTT: файл сертификатов ") +
                  certificates +
                  Word("Publish",
                       " не читается. Укажите другой на странице «Публикация» "
                       "настроек."));
            return;
        }
    }
    thread_ = std::thread(&Shared::Run, shared_, server);
}

void MosquittoLink::PublishState(const MqttMessage& state) {
    Shared& s = *shared_;
    bool connected = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.state == state) return;
        s.state = state;
        connected = s.connected;
    }
    if (connected && s.client) s.Send(state);
}

void MosquittoLink::Stop(const MqttMessage& goodbye) {
    Shared& s = *shared_;
    if (s.client == nullptr || !thread_.joinable()) return;
    bool connected = false;
    {
        std::lock_guard lock(s.mutex);
        connected = s.connected;
        s.stopping = true;
        s.problemTold = nullptr;
    }
    if (connected && !goodbye.topic.empty()) s.Send(goodbye);
    mosquitto_disconnect(s.client);
    s.changed.notify_all();
    // The network thread ends within a second unless the network holds it (a connection to a
    // host that drops every packet, libmosquitto's own pause before a reconnection): then it is
    // left to end by itself with what it shares, and nothing waits for it.
    bool finished = false;
    {
        std::unique_lock lock(s.mutex);
        finished = s.changed.wait_for(lock, std::chrono::seconds(1), [&s] { return s.finished; });
    }
    if (finished)
        thread_.join();
    else
        thread_.detach();
}

void MosquittoLink::WhenProblem(std::function<void()> told) {
    const std::lock_guard lock(shared_->mutex);
    shared_->problemTold = std::move(told);
}

std::optional<std::string> MosquittoLink::TakeProblem() {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    if (s.problems.empty()) return std::nullopt;
    std::string problem = std::move(s.problems.front());
    s.problems.erase(s.problems.begin());
    return problem;
}

}  // namespace kestrova
