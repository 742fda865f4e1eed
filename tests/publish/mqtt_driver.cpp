// Drives MosquittoLink as the program does, for mqtt_e2e.sh: starts it with the availability's
// will and greeting and Home Assistant's discovery, gives it a new state every second (the
// money growing by one), and prints each problem it tells as it comes, with the longest any
// call took, then stops it. With a CA file it connects over TLS, checking the broker's
// certificate against that file.
//   mqtt_driver <host> <port> <user> <password> <seconds> [<CA file>]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/mosquitto_link.h"
#include "publish/mqtt_messages.h"

using namespace kestrova;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr,
                     "usage: mqtt_driver <host> <port> <user> <password> <seconds> [<CA file>]\n");
        return 2;
    }
    const MqttServer server{argv[1], std::atoi(argv[2]), argv[3],
                            argv[4], argc == 7,          argc == 7 ? argv[6] : ""};
    const int seconds = std::atoi(argv[5]);
    const MqttNames names{"kestrova", "testhost", "р."};
    std::vector<MqttMessage> greeting = {{names.AvailabilityTopic(), std::string(kOnline)}};
    for (MqttMessage& m : DiscoveryMessages(names)) greeting.push_back(std::move(m));
    MosquittoLink link;
    Clock::duration longest{};
    const auto timed = [&longest](auto call) {
        const auto start = Clock::now();
        call();
        longest = std::max(longest, Clock::now() - start);
    };
    const auto began = Clock::now();
    timed([&] {
        link.Start(server, "kestrova-testhost", {names.AvailabilityTopic(), std::string(kOffline)},
                   greeting);
    });
    for (int second = 0; second < seconds; ++second) {
        PublishedFigures figures;
        figures.period.money = second;
        figures.period.seconds = second;
        timed([&] { link.PublishState(StateMessage(names, figures)); });
        while (const auto problem = link.TakeProblem()) {
            const double at = std::chrono::duration<double>(Clock::now() - began).count();
            std::printf("%.1f problem %s\n", at, problem->c_str());
        }
        std::fflush(stdout);
        std::this_thread::sleep_until(began + std::chrono::seconds(second + 1));
    }
    timed([&] { link.Stop({names.AvailabilityTopic(), std::string(kOffline)}); });
    std::printf("longest call %.3f s\n", std::chrono::duration<double>(longest).count());
    return 0;
}
