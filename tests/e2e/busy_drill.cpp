// A drill preloaded into the real program (LD_PRELOAD) by the busy window thread test: with
// KESTROVA_BUSY_DRILL set to a number of seconds, that long after the application is made its
// window thread is kept busy as a misbehaving handler would keep it: events always ready, one
// after the other, for four seconds, then one handler that blocks for three. The program itself
// holds nothing of it.
#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kChain = std::chrono::seconds(4);
constexpr auto kBlock = std::chrono::seconds(3);

// One event of the chain: a millisecond's work, then the next, until the chain's end.
void ChainStep(Clock::time_point until) {
    const Clock::time_point spin = Clock::now() + std::chrono::milliseconds(1);
    while (Clock::now() < spin) {
    }
    if (Clock::now() < until) {
        QMetaObject::invokeMethod(
            qApp, [until] { ChainStep(until); }, Qt::QueuedConnection);
        return;
    }
    QTimer::singleShot(0, qApp, [] {
        std::fputs("busy drill: blocking\n", stderr);
        std::this_thread::sleep_for(kBlock);
        std::fputs("busy drill: done\n", stderr);
    });
}

// Runs as the application is made, on its thread.
void Arm() {
    bool number = false;
    const int delay = qEnvironmentVariableIntValue("KESTROVA_BUSY_DRILL", &number);
    if (!number || delay < 0) return;
    QTimer::singleShot(std::chrono::seconds(delay), qApp, [] {
        std::fputs("busy drill: events\n", stderr);
        ChainStep(Clock::now() + kChain);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Arm)
