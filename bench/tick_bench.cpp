// One whole metering tick as the running program makes it: the real Linux layer, a Config.ini
// as a user's (every key the options dialog and the floating window write), the month's
// statistics file holding a month's figures, and the connection log on, all in the program's
// layout in a folder of their own. Online on a dial-up link with traffic when run where there
// is one (the side-by-side run starts these benchmarks in its network namespace); otherwise
// online or offline as this machine is.
//
// Back to back, a tick finds everything in the processor's caches; the running program ticks
// once a second, after other programs have run. The AfterIdle benchmarks leave 100 ms between
// ticks to show that cost. The WithLedger rows are the same ticks with the day ledger and the
// billing period's figures beside the month file, as the program runs them.
// The PeriodFigures rows add what the tray hint, the budget or MQTT read each tick, the current
// period's figures, with the period's rule and free hours asked of the settings at each call
// (/asked, as the book did before) or handed to the book parsed once (/handed, as it is now).

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "base/config_keys.h"
#include "base/ini_file.h"
#include "base/settings_table.h"
#include "ledger/day_ledger.h"
#include "ledger/period_book.h"
#include "meter/meter.h"
#include "platform/linux_platform.h"
#include "program_folder.h"
#include "rates/free_hours.h"
#include "second_each_tick.h"
#include "zevlink/inet_check.h"

namespace {

using namespace kestrova;
using kestrova::bench::ProgramFolder;

// Whether each tick reads the current period's figures too, and how the book learns the rule.
enum class PeriodFiguresRead { None, Asked, Handed };

void RunTicks(benchmark::State& state, bool perMegabyte, bool afterIdle, bool withLedger = false,
              PeriodFiguresRead figures = PeriodFiguresRead::None) {
    const ProgramFolder folder(perMegabyte);
    const RateTable rates = kestrova::bench::UserRates();
    LinuxPlatform platform;
    // As in the program, whose event loop wakes for the stats folder's descriptor.
    platform.statsWatch.LeaveWakingToEvents();
    const ProgramFlags flags;
    const ProgramFolders folders = ProgramFolders::Beside(folder.Path());
    if (figures != PeriodFiguresRead::None)
        IniFile(config::FileIn(folders)).WriteString("Budget", "FreeHours", "Все дни 0:00-6:00");
    Settings settings(config::FileIn(folders), folders);
    // As in the program, which hands the book the rule parsed once per change of the settings.
    const bool asked = figures == PeriodFiguresRead::Asked;
    PeriodBook periods = !asked
                             ? PeriodBook(folders, platform.clock, StoredPeriodRuleTold(settings))
                             : PeriodBook(folders, platform.clock,
                                          [&settings] { return StoredPeriodRuleTold(settings); });
    if (asked)
        periods.FreeHoursFrom(
            [&settings] { return FreeHoursOf(settings.Text(setting::BudgetFreeHours)); });
    else
        periods.FreeHoursAre(FreeHoursOf(settings.Text(setting::BudgetFreeHours)));
    MeterPorts ports = MeterPortsOn(platform, folders, settings, rates, flags, LocaleFormat{});
    DayLedger ledger(folders, &periods, ports.syncToDisk);
    periods.HeldBackBy([&ledger] { return ledger.HeldBack(); });
    if (withLedger) ports.usage = &ledger;
    const kestrova::bench::SecondEachTickClock clock(platform.clock);
    Meter meter(kestrova::bench::OnClock(ports, clock));
    meter.Start();
    meter.Run();
    meter.ControlLogSizeEachTick(true);
    // The window's tick: the month as the clock has it, the meter's second, and the log size
    // control, which the user's settings turn on.
    const auto tick = [&meter] {
        meter.MonthCheck();
        meter.Tick();
    };
    tick();  // the session's first tick writes the log's start line
    for (auto _ : state) {
        if (afterIdle) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            state.ResumeTiming();
        }
        tick();
        // Hidden in the tray nobody asks for the view's texts, so they are not made.
        benchmark::DoNotOptimize(meter.MonthSeconds());
        if (figures != PeriodFiguresRead::None) benchmark::DoNotOptimize(periods.Figures(0));
    }
    state.counters["online"] = InetCheck() ? 1 : 0;
    state.counters["sessionBytes"] = static_cast<double>(meter.SessionIn() + meter.SessionOut());
}

void BM_TickPeriodFiguresAsked(benchmark::State& state) {
    RunTicks(state, false, false, true, PeriodFiguresRead::Asked);
}
void BM_TickPeriodFiguresHanded(benchmark::State& state) {
    RunTicks(state, false, false, true, PeriodFiguresRead::Handed);
}

void BM_TickPerMinute(benchmark::State& state) {
    RunTicks(state, false, false);
}
void BM_TickPerMegabyte(benchmark::State& state) {
    RunTicks(state, true, false);
}
void BM_TickPerMinuteAfterIdle(benchmark::State& state) {
    RunTicks(state, false, true);
}

void BM_TickPerMinuteWithLedger(benchmark::State& state) {
    RunTicks(state, false, false, true);
}
void BM_TickPerMegabyteWithLedger(benchmark::State& state) {
    RunTicks(state, true, false, true);
}
void BM_TickPerMinuteAfterIdleWithLedger(benchmark::State& state) {
    RunTicks(state, false, true, true);
}

BENCHMARK(BM_TickPerMinute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPerMinuteWithLedger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPerMegabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPerMegabyteWithLedger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPeriodFiguresAsked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPeriodFiguresHanded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickPerMinuteAfterIdle)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_TickPerMinuteAfterIdleWithLedger)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
