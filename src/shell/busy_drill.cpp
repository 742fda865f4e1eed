/*
 * Arms a timed stress of the Qt event loop from an environment variable. After the given delay, a
 * chain of self-requeuing events keeps the loop saturated for four seconds, then one handler
 * sleeps three seconds.
 */
#include "shell/busy_drill.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <thread>

#include "base/deadline_wait.h"

namespace kestrova {

namespace {

constexpr std::int64_t kChainNs = 4'000'000'000;
constexpr auto kBlock = std::chrono::seconds(3);

// One event of the chain: a millisecond's work, then the next, until the chain's end.
void ChainStep(QObject* context, std::int64_t until) {
    // Busy-waits one millisecond, so each event holds the thread and the loop is never idle
    // between steps.
    const std::int64_t spin = MonotonicNowNs() + 1'000'000;
    while (MonotonicNowNs() < spin) {
    }
    if (MonotonicNowNs() < until) {
        // Queued rather than called directly, so each step is a separate event and the stack does
        // not grow.
        QMetaObject::invokeMethod(
            context, [context, until] { ChainStep(context, until); }, Qt::QueuedConnection);
        return;
    }
    QTimer::singleShot(0, context, [] {
        std::fputs("busy drill: blocking\n", stderr);
        std::this_thread::sleep_for(kBlock);
        std::fputs("busy drill: done\n", stderr);
    });
}

}  // namespace

void ArmBusyDrill(QObject* context) {
    bool number = false;
    const int delay = qEnvironmentVariableIntValue("KESTROVA_BUSY_DRILL", &number);
    // A value that is not a number, or is negative, arms nothing; 0 starts the drill on the loop's
    // first timer pass.
    if (!number || delay < 0) return;
    QTimer::singleShot(std::chrono::seconds(delay), context, [context] {
        std::fputs("busy drill: events\n", stderr);
        ChainStep(context, MonotonicNowNs() + kChainNs);
    });
}

}  // namespace kestrova
