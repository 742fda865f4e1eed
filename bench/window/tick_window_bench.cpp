// The tick as the running program's timer runs it: the main window's `Timer` slot, which has the
// meter tick and brings the window up to date, on the real Linux layer and the program's files,
// with the window minimised as a user leaves it. Headless (offscreen) unless a display is set;
// the side-by-side run gives it its X server and window manager.
//
// WindowTick times the slot alone, as the side-by-side run times it in the program;
// WindowTickAndEvents also the events the slot leaves for the event loop (layout, repaints).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>

#include "base/config_keys.h"
#include "base/program_flags.h"
#include "gui/desktop_launcher.h"
#include "gui/dialogs.h"
#include "gui/locale_bridge.h"
#include "gui/look.h"
#include "meter/meter.h"
#include "notification/tray_host.h"
#include "platform/linux_platform.h"
#include "program_folder.h"
#include "second_each_tick.h"
#include "shell/main_form.h"
#include "shell/program.h"

namespace {

using namespace kestrova;

class NoTrayHost : public TrayHost {
public:
    Kind Current() const override { return Kind::None; }
    int Arrivals() const override { return 0; }
    void OnChange(std::function<void()>) override {}
    std::unique_ptr<TrayIcon> MakeIcon(TrayIconEvents) override { return nullptr; }
};

void RunWindowTicks(benchmark::State& state, bool events) {
    const bench::ProgramFolder folder(false);
    RateTable rates = bench::UserRates();
    const QLocale locale = QLocale::system();
    LinuxPlatform platform;
    platform.statsWatch.LeaveWakingToEvents();  // as main() does
    ProgramFlags flags;
    const ProgramFolders folders = ProgramFolders::Beside(folder.Path());
    Settings settings(config::FileIn(folders), folders);
    const bench::SecondEachTickClock clock(platform.clock);
    Meter meter(bench::OnClock(
        MeterPortsOn(platform, folders, settings, rates, flags, LocaleFormatOf(locale)), clock));
    MessageBoxDialogs dialogs;  // the program's own; the program's files give it nothing to say
    SystemDesktopLauncher launcher;
    TMainForm form(dialogs, flags);
    form.SetMoneySeparators(DecimalSeparatorOf(locale), locale.groupSeparator());
    NoTrayHost noTray;  // as on a desktop without a notification area: no icon to draw
    Program program(form, flags, settings, meter, rates, dialogs, launcher, folders, locale,
                    ProgramPorts{platform.autostart, platform.interfaces, noTray});
    form.FormCreate();
    form.show();
    form.showMinimized();
    QApplication::processEvents();
    program.Main().TimerTimer();  // the session's first tick writes the log's start line
    QApplication::processEvents();
    for (auto _ : state) {
        program.Main().TimerTimer();
        if (events) QApplication::processEvents();
    }
    state.counters["minimized"] = form.isMinimized() ? 1 : 0;
}

void BM_WindowTick(benchmark::State& state) {
    RunWindowTicks(state, false);
}
void BM_WindowTickAndEvents(benchmark::State& state) {
    RunWindowTicks(state, true);
}

BENCHMARK(BM_WindowTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowTickAndEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplyLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
