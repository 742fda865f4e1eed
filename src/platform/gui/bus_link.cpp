/*
 * Probes a D-Bus bus with sd-bus on a thread of its own before letting Qt connect to it. Run asks
 * GetId on a fresh connection each time. An answer or a refusal settles the link for Settled, and
 * a refusal or silence is asked again after growing pauses. After an answer Run waits for Open,
 * then makes Qt's connection and queues it to the window thread, where Handed runs what
 * WhenConnected held back.
 */
#include "platform/gui/bus_link.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <QMetaObject>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kestrova {

namespace {

using namespace std::chrono_literals;

// How long one question waits for the bus, and the pauses between questions.
constexpr std::chrono::milliseconds kAskTime = 5s;
constexpr std::chrono::milliseconds kFirstPause = 1s;
constexpr std::chrono::milliseconds kLongestPause = 60s;

// The address as libdbus, and so Qt, finds it (less libdbus's launching of a bus of its own).
std::string AddressOf(BusLink::Bus bus) {
    if (bus == BusLink::Bus::System) {
        const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
        return address && *address ? address : "unix:path=/run/dbus/system_bus_socket";
    }
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    // With neither variable nor XDG_RUNTIME_DIR set, the address is empty and every probe refuses
    // at once.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime ? std::string("unix:path=") + runtime + "/bus" : std::string();
}

// Only Answer and Ask touch it, and both run on the probing thread, so it needs no lock.
struct Asked {
    bool done = false;
    bool answered = false;
};

int Answer(sd_bus_message* reply, void* asked, sd_bus_error*) {
    auto* state = static_cast<Asked*>(asked);
    state->done = true;
    // An error made up on this side (the connection dropped) is no answer; any other is.
    const sd_bus_error* error = sd_bus_message_get_error(reply);
    state->answered = !error || (std::strcmp(error->name, SD_BUS_ERROR_NO_REPLY) != 0 &&
                                 std::strcmp(error->name, SD_BUS_ERROR_DISCONNECTED) != 0 &&
                                 std::strcmp(error->name, SD_BUS_ERROR_TIMEOUT) != 0);
    return 0;
}

// This is CLOCK_MONOTONIC in microseconds, the clock and unit sd_bus_get_timeout uses for its
// deadline, so the two compare directly.
std::uint64_t MonotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

}  // namespace

BusLink::BusLink(Bus bus)
    : bus_(bus), address_(AddressOf(bus)), stop_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // The thread starts last, in the body, once every member it reads, stop_ included, is made.
    thread_ = std::thread([this] { Run(); });
}

BusLink::~BusLink() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (stop_ >= 0) {
        const std::uint64_t one = 1;
        // The eventfd is never read, so after this write every later poll of it returns at once,
        // ending whichever of Ask or Pause runs.
        [[maybe_unused]] const auto written = write(stop_, &one, sizeof one);
    }
    // The thread is joined before the eventfd closes, so it never polls a closed descriptor.
    thread_.join();
    if (stop_ >= 0) close(stop_);
}

bool BusLink::Settled(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // settled_ only ever turns true, so once it has, every later call returns true without
    // waiting.
    return changed_.wait_until(lock, deadline, [this] { return settled_; });
}

void BusLink::Open() {
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
    }
    changed_.notify_all();
}

void BusLink::WhenConnected(std::function<void(const QDBusConnection&)> use) {
    if (Connected()) {
        use(connection_);
        return;
    }
    waiting_.push_back(std::move(use));
}

void BusLink::Handed(const QDBusConnection& connection) {
    connection_ = connection;
    // The list is taken out before any use runs, and clear leaves the moved-from vector surely
    // empty. A use that calls WhenConnected runs at once, since connection_ is already set.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& use : waiting) use(connection_);
}

void BusLink::Run() {
    auto pause = kFirstPause;
    for (;;) {
        const Probe probe = Ask();
        if (probe == Probe::Stopped) return;
        if (probe != Probe::Silent) {
            {
                const std::lock_guard lock(mutex_);
                settled_ = true;
            }
            changed_.notify_all();
        }
        if (probe == Probe::Answered) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return open_ || stopping_; });
                if (stopping_) return;
            }
            // The bus has just answered: Qt's connection, which waits for it without a
            // time-out, is made here, off the window thread all the same. A bus Qt cannot use
            // stays unused (Qt keeps its first connection to each bus for good).
            const QDBusConnection connection =
                bus_ == Bus::System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
            if (connection.isConnected())
                QMetaObject::invokeMethod(
                    this, [this, connection] { Handed(connection); }, Qt::QueuedConnection);
            return;
        }
        // Pauses go 1, 2, 4, 8, 16 and 32 s, then 60 s each time; a stop during a pause ends the
        // thread.
        if (!Pause(pause)) return;
        pause = std::min(pause * 2, kLongestPause);
    }
}

BusLink::Probe BusLink::Ask() {
    sd_bus* raw = nullptr;
    if (address_.empty() || sd_bus_new(&raw) < 0) return Probe::Refused;
    const std::unique_ptr<sd_bus, sd_bus* (*)(sd_bus*)> bus(raw, &sd_bus_close_unref);
    if (sd_bus_set_address(raw, address_.c_str()) < 0 || sd_bus_set_bus_client(raw, 1) < 0 ||
        sd_bus_start(raw) < 0)
        return Probe::Refused;
    // Its own time-out would answer for the bus: the deadline below comes first.
    sd_bus_set_method_call_timeout(raw, 2 * std::chrono::microseconds(kAskTime).count());
    // The call time-out set above is 10 s, twice kAskTime, so the 5 s deadline ends a silent wait
    // first as Silent, not as a time-out error that Answer would count as a refusal.
    Asked asked;
    if (sd_bus_call_method_async(raw, nullptr, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", "GetId", &Answer, &asked, "") < 0)
        return Probe::Refused;
    const std::uint64_t deadline =
        MonotonicMicroseconds() + std::chrono::microseconds(kAskTime).count();
    for (;;) {
        int r = 0;
        while (!asked.done && (r = sd_bus_process(raw, nullptr)) > 0) {
        }
        if (asked.done) return asked.answered ? Probe::Answered : Probe::Refused;
        if (r < 0) return Probe::Refused;  // the bus closed the connection
        const std::uint64_t now = MonotonicMicroseconds();
        if (now >= deadline) return Probe::Silent;
        std::uint64_t until = deadline;
        // sd_bus_get_timeout reports UINT64_MAX when nothing is pending, which never beats the
        // deadline.
        if (std::uint64_t own = 0; sd_bus_get_timeout(raw, &own) >= 0 && own < until) until = own;
        pollfd fds[2] = {{sd_bus_get_fd(raw), static_cast<short>(sd_bus_get_events(raw)), 0},
                         {stop_, POLLIN, 0}};
        // Rounds up to whole milliseconds, so 1500 µs left gives 2 ms and poll does not wake just
        // short of the time-out and spin.
        const auto wait = until > now ? (until - now + 999) / 1000 : 0;
        if (poll(fds, 2, static_cast<int>(wait)) < 0 && errno != EINTR) return Probe::Refused;
        if (fds[1].revents != 0) return Probe::Stopped;
    }
}

bool BusLink::Pause(std::chrono::milliseconds time) {
    pollfd stop{stop_, POLLIN, 0};
    int r = 0;
    do {
        r = poll(&stop, 1, static_cast<int>(time.count()));
    } while (r < 0 && errno == EINTR);
    // True only for a full pause with the eventfd unwritten. A stop, or a poll error other than
    // EINTR, ends the thread.
    return r == 0;
}

}  // namespace kestrova
