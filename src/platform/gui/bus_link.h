#pragma once

#include <QDBusConnection>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrova {

// The system or the session bus, connected on a thread of its own so that neither the window
// thread nor the tick waits for a bus that takes the connection and never answers. The thread
// first asks the bus daemon itself (its `GetId`, through sd-bus, with a time-out), again with
// growing pauses until it answers; only then does it make Qt's connection, which waits for
// the bus's answer with no time-out of its own. What needs the bus is started with the
// connection on the window thread (WhenConnected).
// Thread: made, used and destroyed on the window thread; its own thread touches only the
// probe and the hand-over, under `mutex_`.
class BusLink : public QObject {
public:
    enum class Bus { System, Session };

    // Starts asking at once; the address is read here, before any other thread runs.
    explicit BusLink(Bus bus);
    ~BusLink() override;
    BusLink(const BusLink&) = delete;
    BusLink& operator=(const BusLink&) = delete;

    // Waits at most until `deadline` for the first answer: true when the bus answered or
    // refused the connection by then, false while it keeps silent.
    bool Settled(std::chrono::steady_clock::time_point deadline);
    // Lets the thread make Qt's connection once the bus answers: only after the application
    // object exists, and after what start-up still changes in the environment.
    void Open();
    // Runs `use` with the connection on the window thread once it is made (at once when it
    // is made already).
    void WhenConnected(std::function<void(const QDBusConnection&)> use);
    bool Connected() const { return connection_.isConnected(); }
    const QDBusConnection& Connection() const { return connection_; }

private:
    enum class Probe { Answered, Refused, Silent, Stopped };
    void Run();
    Probe Ask();
    bool Pause(std::chrono::milliseconds time);
    void Handed(const QDBusConnection& connection);

    const Bus bus_;
    const std::string address_;
    int stop_ = -1;  // an eventfd: written once to end the thread's waits
    std::mutex mutex_;
    std::condition_variable changed_;
    bool settled_ = false;
    bool open_ = false;
    bool stopping_ = false;
    QDBusConnection connection_{QString()};
    std::vector<std::function<void(const QDBusConnection&)>> waiting_;
    std::thread thread_;
};

}  // namespace kestrova
