// The metering tick on a thread of its own: each second counted once, the window thread woken
// only for what is shown, and the meter going on while the window thread sits in a modal box.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "base/deadline_wait.h"
#include "base/steady_ticker.h"
#include "meter/value_format.h"
#include "platform/gui/window_loop_watch.h"
#include "shell/tick_thread.h"

namespace kestrova::testing {
namespace {

class TickApartTest : public AppTest {
public:
    // For the cases below, which set up what follows the tick.
    using AppTest::Config;
    using AppTest::form;
    using AppTest::settings;
    using AppTest::trayHost;

    int ticked = 0;  // ticks that reached the window thread

    void StartApart() {
        Config().WriteString("General", "Status", "1");
        Start();
        QObject::connect(controller, &MainController::Ticked, [this] { ++ticked; });
        controller->BeginTickingApart();
        online = true;
        interfaces.Link(4);
        form->show();
        form->hide();  // to the tray, as the program spends its day
    }
    // One second from the ticking thread (called here on the window thread, after it noted
    // what follows the tick as before its loop sleeps), then what it left for the window
    // thread.
    void SecondApart() {
        TickApartOnce();
        QCoreApplication::processEvents();
    }
    void TickApartOnce() {
        controller->NoteWhatFollowsTicks();
        clock.AdvanceSeconds(1);
        controller->TickApart();
    }
    // The session's seconds, read as the window thread reads what the tick owns.
    int Seconds() {
        const std::lock_guard hold(controller->Lock());
        return meter->SessionSeconds();
    }
};

TEST_F(TickApartTest, OutOfSightNothingWakesTheWindowThread) {
    StartApart();
    EXPECT_FALSE(form->Timer()->isActive()) << "the window's timer would count twice";
    SecondApart();  // the first: the tray learns it is online, the budget its period
    const int first = ticked;
    for (int i = 0; i < 3; ++i) SecondApart();
    EXPECT_EQ(meter->SessionSeconds(), 4);
    EXPECT_EQ(ticked, first);
    EXPECT_EQ(Stats().Seconds(), 4) << "the month file is written from the thread";
}

// Whatever shows the tick's figures brings each tick to the window thread; two ticks before it
// got to the first bring it once, and count twice.
struct Follower {
    const char* what;
    std::function<void(TickApartTest&)> show;
};

class TickFollowedTest : public TickApartTest, public ::testing::WithParamInterface<Follower> {};

TEST_P(TickFollowedTest, WhatIsShownFollowsEachTick) {
    StartApart();
    SecondApart();
    SecondApart();
    const int resting = ticked;
    GetParam().show(*this);
    SecondApart();
    EXPECT_EQ(ticked, resting + 1);
    TickApartOnce();
    TickApartOnce();
    QCoreApplication::processEvents();
    EXPECT_EQ(ticked, resting + 2);
    EXPECT_EQ(meter->SessionSeconds(), 5);
}

void ShowWindow(TickApartTest& test) {
    test.form->show();
}
void ShowTrayIcon(TickApartTest& test) {
    test.Config().WriteString("General", "TrayIcon", "1");
    test.Config().WriteString("General", "TypeHint", "0");  // the figures in the tooltip
    test.settings->Refresh();
    test.trayHost.Become(TrayHost::Kind::XEmbed);
}
void SetBudget(TickApartTest& test) {
    test.Config().WriteString("Budget", "Money", "100");
    test.settings->Refresh();
}
std::string FollowerName(const ::testing::TestParamInfo<Follower>& param) {
    return param.param.what;
}

INSTANTIATE_TEST_SUITE_P(Shown, TickFollowedTest,
                         ::testing::Values(Follower{"MainWindow", ShowWindow},
                                           Follower{"TrayIcon", ShowTrayIcon},
                                           Follower{"Budget", SetBudget}),
                         FollowerName);

// A settings file changed by hand is read on the window thread, whose windows listen to it;
// the tick of that second runs there, once.
TEST_F(TickApartTest, ChangedSettingsAndMessagesGoToTheWindowThread) {
    StartApart();
    SecondApart();
    int told = 0;
    const Settings::Subscription listening = settings->Listen([&told] { ++told; });
    Config().WriteString("Count", "NoCost", "много");
    TickApartOnce();
    EXPECT_EQ(told, 0) << "told on the ticking thread";
    EXPECT_EQ(meter->SessionSeconds(), 1);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();  // the box comes after the tick's handler returned
    EXPECT_EQ(told, 1);
    EXPECT_EQ(meter->SessionSeconds(), 2);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(QStringLiteral("NoCost")));
    SecondApart();
    EXPECT_EQ(meter->SessionSeconds(), 3);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

// Keeps the window thread busy with events that are always ready, so that its loop never
// sleeps: each takes a millisecond and brings on the next, for `ms` milliseconds.
class BusyChain {
public:
    enum class Kind { kZeroTimer, kPostedCall };

    BusyChain(Kind kind, std::int64_t ms, std::function<void()> each = {})
        : kind_(kind), until_(MonotonicNowNs() + ms * 1'000'000), each_(std::move(each)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        if (kind_ == Kind::kZeroTimer)
            timer_.start(0);
        else
            Post();
    }
    bool Done() const { return done_; }
    std::atomic<bool> handling{false};  // inside one of its events

private:
    void Post() {
        QMetaObject::invokeMethod(
            &timer_, [this] { Step(); }, Qt::QueuedConnection);
    }
    void Step() {
        handling = true;
        const std::int64_t spin = MonotonicNowNs() + 1'000'000;
        while (MonotonicNowNs() < spin) {
        }
        if (each_) each_();
        if (MonotonicNowNs() >= until_) {
            timer_.stop();
            done_ = true;
        } else if (kind_ == Kind::kPostedCall) {
            Post();
        }
        handling = false;
    }

    Kind kind_;
    std::int64_t until_;
    std::function<void()> each_;
    QTimer timer_;
    bool done_ = false;
};

// The watch on the window thread's loop runs its callback once the loop has no event ready and
// is about to sleep, never between two events that are always ready.
TEST(WindowLoopWatchTest, RunsWhenTheLoopIsAboutToSleepOnly) {
    GuiApp();
    int runs = 0;
    const std::unique_ptr<WindowLoopWatch> watch = WindowLoopWatch::Install([&runs] { ++runs; });
    ASSERT_NE(watch, nullptr) << "Qt's event loop here is not GLib's";
    int runsInChain = -1;
    {
        const BusyChain chain(BusyChain::Kind::kPostedCall, 300);
        QCoreApplication::processEvents();  // the chain's first event
        const int before = runs;
        while (!chain.Done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        runsInChain = runs - before;
    }
    EXPECT_EQ(runsInChain, 0) << "ran between two events that were ready";
    const int idleBefore = runs;
    WaitInEventLoop([] { return false; }, 100);
    EXPECT_GT(runs, idleBefore) << "never ran while the loop slept";
}

// The real thread, meter lock and monotonic clock while the window thread is busy: first with
// events that never let its loop sleep, then with one handler that blocks for three seconds.
// The tick takes nothing the window thread holds for long, so the seconds counted follow the
// time elapsed throughout, the block included.
TEST_F(TickApartTest, SecondsCountedFollowTheTimeWhileTheWindowThreadIsBusy) {
    clock.realMonotonic = 1;
    StartApart();
    const TickThread thread(*controller);
    ASSERT_TRUE(thread.Running()) << "Qt's event loop here is not GLib's";
    ASSERT_TRUE(WaitInEventLoop([&] { return Seconds() >= 1; }, 3000));
    const std::int64_t firstCounted = MonotonicNowNs();
    // Seconds counted against seconds elapsed since the first, seen on the window thread.
    const auto behind = [&] {
        const double elapsed = static_cast<double>(MonotonicNowNs() - firstCounted) / 1e9;
        return elapsed + 1 - Seconds();
    };
    double mostBehind = 0, mostAhead = 0;
    const auto look = [&] {
        mostBehind = std::max(mostBehind, behind());
        mostAhead = std::max(mostAhead, -behind());
    };
    const BusyChain chain(BusyChain::Kind::kPostedCall, 3500, look);
    while (!chain.Done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_LT(mostBehind, 1.5) << "the tick was held out by events that were always ready";
    EXPECT_LT(mostAhead, 0.6);

    // A handler that blocks, looking at the meter from inside every 100 ms.
    double blockedBehind = 0, blockedAhead = 0;
    const int beforeBlock = Seconds();
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 30; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            blockedBehind = std::max(blockedBehind, behind());
            blockedAhead = std::max(blockedAhead, -behind());
        }
    });
    QCoreApplication::processEvents();
    EXPECT_GE(Seconds(), beforeBlock + 2) << "no tick ran beside the blocking handler";
    EXPECT_LT(blockedBehind, 1.5) << "the tick was held out by the blocking handler";
    EXPECT_LT(blockedAhead, 0.6);
    WaitInEventLoop([] { return false; }, 1500);
    EXPECT_LT(behind(), 1.5);
    EXPECT_GT(behind(), -0.6);
}

// The real thread: while a message box waits for its OK the window thread sits in the box's
// loop, and the meter goes on from its thread all the while.
TEST_F(TickApartTest, TheThreadMetersWhileAModalBoxIsOpen) {
    Config().WriteString("General", "Status", "1");
    Config().WriteString("Count", "NoCost", "много");
    Start();
    online = true;
    interfaces.Link(4);
    int openedAt = -1;
    dialogs.HoldNextBox([&] { return Seconds() >= openedAt + 10; }, [&] { openedAt = Seconds(); });
    clock.realMonotonic = 100;  // a second each 10 ms
    const TickThread thread(*controller, std::chrono::milliseconds(10));
    ASSERT_TRUE(thread.Running()) << "Qt's event loop here is not GLib's";
    EXPECT_FALSE(form->Timer()->isActive());
    ASSERT_TRUE(WaitInEventLoop([&] { return dialogs.BoxesClosed() == 1; }, 20000));
    EXPECT_TRUE(dialogs.Held()) << "the meter stopped while the box was open, at " << Seconds()
                                << " s";
    form->show();
    const int seen = Seconds();
    ASSERT_TRUE(WaitInEventLoop([&] { return Seconds() > seen + 2; }, 5000));
    // The figures in sight as the last tick left them.
    const std::lock_guard hold(controller->Lock());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->SesionTime()->text().toStdString(),
              FormatDuration(static_cast<std::uint32_t>(meter->SessionSeconds())));
}

}  // namespace
}  // namespace kestrova::testing
