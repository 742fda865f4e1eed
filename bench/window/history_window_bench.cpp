// The spending history window's first paint with the ledger of a generated history
// (KESTROVA_BENCH_LEDGER: a program folder that `ledger_history write` filled, as
// bench/ledger/run.sh does) beside the same window with no history at all, in one run: from the
// command to the window painted, for the period holding today and for today by its hours.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "base/program_flags.h"
#include "base/program_folders.h"
#include "history/gui/day_chart.h"
#include "history/gui/history.h"
#include "history/gui/history_controller.h"
#include "ledger/period_book.h"
#include "platform/system_clock.h"

namespace {

using namespace kestrova;

void Open(benchmark::State& state, const std::filesystem::path& folder, bool byHours) {
    const ProgramFolders folders = ProgramFolders::Beside(folder);
    SystemClock clock;
    ProgramFlags flags;
    for (auto _ : state) {
        PeriodBook book(folders, clock, [] { return 1; });
        HistoryCommands commands;
        HistoryController history(
            commands, flags, ',', " ", [&book](int back) { return book.Figures(back); },
            [&book](const CalendarDay& day) { return book.FiguresOfDay(day); });
        history.HistoryClick();
        if (byHours) history.DayButClick();
        history.Window()->repaint();  // painted now, not at the next turn of the loop
        QApplication::processEvents();
        state.PauseTiming();
        history.Window()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

std::filesystem::path History() {
    const char* folder = std::getenv("KESTROVA_BENCH_LEDGER");
    return folder != nullptr ? folder : "";
}

std::filesystem::path NoHistory() {
    static const std::filesystem::path empty = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("kestrova-history-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "stats");
        return path;
    }();
    return empty;
}

void BM_HistoryPeriodNoHistory(benchmark::State& state) {
    Open(state, NoHistory(), false);
}
void BM_HistoryPeriodWithHistory(benchmark::State& state) {
    if (History().empty()) return state.SkipWithError("KESTROVA_BENCH_LEDGER not set");
    Open(state, History(), false);
}
void BM_HistoryTodayByHoursNoHistory(benchmark::State& state) {
    Open(state, NoHistory(), true);
}
void BM_HistoryTodayByHoursWithHistory(benchmark::State& state) {
    if (History().empty()) return state.SkipWithError("KESTROVA_BENCH_LEDGER not set");
    Open(state, History(), true);
}

// Today's hours open: what each meter tick costs the window thread (the figures and the
// window shown again).
void TickByHours(benchmark::State& state, const std::filesystem::path& folder) {
    const ProgramFolders folders = ProgramFolders::Beside(folder);
    SystemClock clock;
    ProgramFlags flags;
    PeriodBook book(folders, clock, [] { return 1; });
    HistoryCommands commands;
    HistoryController history(
        commands, flags, ',', " ", [&book](int back) { return book.Figures(back); },
        [&book](const CalendarDay& day) { return book.FiguresOfDay(day); });
    history.HistoryClick();
    history.DayButClick();
    QApplication::processEvents();
    for (auto _ : state) history.MeterTicked();
    history.Window()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
void BM_HistoryTodayByHoursTickNoHistory(benchmark::State& state) {
    TickByHours(state, NoHistory());
}
void BM_HistoryTodayByHoursTickWithHistory(benchmark::State& state) {
    if (History().empty()) return state.SkipWithError("KESTROVA_BENCH_LEDGER not set");
    TickByHours(state, History());
}

BENCHMARK(BM_HistoryPeriodNoHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_HistoryPeriodWithHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_HistoryTodayByHoursNoHistory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_HistoryTodayByHoursWithHistory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

BENCHMARK(BM_HistoryTodayByHoursTickNoHistory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);
BENCHMARK(BM_HistoryTodayByHoursTickWithHistory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);

}  // namespace
