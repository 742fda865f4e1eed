#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "base/ini_file.h"
#include "base/program_flags.h"
#include "gui/currency_edit.h"
#include "gui/locale_bridge.h"
#include "ledger/day_ledger.h"
#include "ledger/period_book.h"
#include "meter/meter.h"
#include "meter/month_stats_file.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "support/fake_autostart.h"
#include "support/fake_desktop_launcher.h"
#include "support/fake_tray_host.h"
#include "support/fakes.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova::testing {

// Runs a nested event loop, as a modal box does, until `done` (looked at every 10 ms) or
// `timeoutMs` passed; whether `done` came. Unlike QTest::qWaitFor, which sleeps between looks,
// the loop sleeps waiting for events, where a thread that runs beside the window thread may.
inline bool WaitInEventLoop(const std::function<bool()>& done, int timeoutMs) {
    if (done()) return true;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    look.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Scripted dialogs whose next message box can be held open, as a person who has not yet
// clicked OK holds it: while it is open the event loop runs, timers and all. It records how
// many boxes were open at once.
class HoldingDialogs : public ScriptedDialogs {
public:
    // The next box stays open until `release` is true (or `timeoutMs` passed); `onOpen` runs
    // as it opens.
    void HoldNextBox(std::function<bool()> release, std::function<void()> onOpen = {},
                     int timeoutMs = 10000) {
        release_ = std::move(release);
        onOpen_ = std::move(onOpen);
        timeoutMs_ = timeoutMs;
    }
    bool Held() const { return held_; }
    int BoxesClosed() const { return closed_; }
    int MostOpenAtOnce() const { return mostOpen_; }

protected:
    Answer Show(QWidget* parent, MessageKind kind, const QString& text) override {
        ++open_;
        mostOpen_ = std::max(mostOpen_, open_);
        const Answer answer = ScriptedDialogs::Show(parent, kind, text);
        if (release_) {
            const auto release = std::exchange(release_, {});
            if (onOpen_) std::exchange(onOpen_, {})();
            held_ = WaitInEventLoop(release, timeoutMs_);
        }
        --open_;
        ++closed_;
        return answer;
    }

private:
    std::function<bool()> release_;
    std::function<void()> onOpen_;
    int timeoutMs_ = 0;
    bool held_ = false;
    int open_ = 0;
    int mostOpen_ = 0;
    int closed_ = 0;
};

// The program as main() puts it together, on a fake clock, link and dialogs.
class AppTest : public ::testing::Test {
protected:
    TempDir dir;
    FakeClock clock;
    FakeInterfaces interfaces;
    FakeAddress address;
    RateTable rates;
    bool online = false;
    HoldingDialogs dialogs;
    FakeAutostart autostart;
    FakeDesktopLauncher launcher;
    FakeTrayHost trayHost;  // no notification area unless a test gives one
    ProgramFlags flags;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<PeriodBook> periods;
    std::unique_ptr<DayLedger> ledger;
    std::unique_ptr<Meter> meter;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<Program> program;
    MainController* controller = nullptr;

    void SetUp() override {
        GuiApp();
        std::filesystem::create_directories(dir.path() / "stats");
        interfaces.Link(1, "lo").type = kIfTypeLoopback;  // an empty table is a failed read
    }
    void TearDown() override {
        program.reset();
        form.reset();
    }

    void Start() {
        settings = std::make_unique<Settings>(dir.path() / "Config.ini",
                                              ProgramFolders::Beside(dir.path()));
        periods = std::make_unique<PeriodBook>(ProgramFolders::Beside(dir.path()), clock,
                                               [this] { return StoredPeriodRuleTold(*settings); });
        ledger =
            std::make_unique<DayLedger>(ProgramFolders::Beside(dir.path()), periods.get(), nullptr);
        periods->HeldBackBy([this] { return ledger->HeldBack(); });
        meter = std::make_unique<Meter>(MeterPorts{
            .folders = ProgramFolders::Beside(dir.path()),
            .settings = *settings,
            .online = [this] { return online; },
            .interfaces = interfaces,
            .address = address,
            .clock = clock,
            .rates = rates,
            .flags = flags,
            .locale = LocaleFormatOf(QLocale(QLocale::Russian)),
            .syncToDisk = {},
            .usage = ledger.get(),
        });
        form = std::make_unique<TMainForm>(dialogs, flags);
        form->SetMoneySeparators(',', QStringLiteral("\u00a0"));
        program = std::make_unique<Program>(
            *form, flags, *settings, *meter, rates, dialogs, launcher,
            ProgramFolders::Beside(dir.path()), QLocale(QLocale::Russian),
            ProgramPorts{autostart, interfaces, trayHost, nullptr, nullptr, periods.get()});
        controller = &program->Main();
        form->FormCreate();
        program->Started();
    }

    IniFile Config() { return IniFile(dir.path() / "Config.ini"); }
    MonthStatsFile Stats() {
        return MonthStatsFile(
            MonthStatsFile::PathFor(ProgramFolders::Beside(dir.path()), meter->MonthKey()));
    }
    // `n` seconds of the window's timers, each followed by what it left for the event loop.
    void Seconds(int n, std::uint64_t inPerSecond = 0) {
        for (int i = 0; i < n; ++i) {
            clock.AdvanceSeconds(1);
            if (online && !interfaces.rows.empty()) interfaces.rows.back().inOctets += inPerSecond;
            controller->MinusTraficTimer();
            controller->TimerTimer();
            QCoreApplication::sendPostedEvents();
        }
    }
    std::vector<QString> MessageTexts() const {
        std::vector<QString> texts;
        for (const auto& m : dialogs.Messages()) texts.push_back(m.text);
        return texts;
    }
};

}  // namespace kestrova::testing
