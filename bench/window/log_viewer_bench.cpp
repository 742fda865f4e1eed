// The log viewer on a 20 MB connection log (years of logging with the size control off, which
// is its default), and on one of 300 MB, of which it shows the end: how long until the log is
// in the viewer, the longest the window thread, which runs the metering tick, was held up
// meanwhile, and the process's peak memory while it opened; the CPU time of all threads beside
// the wall time, as a busy machine stretches the latter.

#include <benchmark/benchmark.h>

#include <time.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/text_codec.h"
#include "gui/dialogs.h"
#include "windows/gui/viewer.h"

namespace {

using namespace kestrova;

// CPU time of the whole process (every thread), in milliseconds: the work itself, whatever else
// the machine is busy with.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The process's peak resident memory since the last ResetPeakMemory(), in megabytes.
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A log of `bytes` as the program writes it: Windows-1251, CR LF, one session every 4 lines.
std::filesystem::path WriteLog(std::size_t bytes) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("kestrova-viewer-bench-" + std::to_string(::getpid()) + ".log");
    std::string session;
    session += "\r\n" + Utf8ToCp1251("Соединение начато: 10.03.2027 10:00:00") + "\r\n";
    session += Utf8ToCp1251("Соединение завершено: 10.03.2027 10:12:34") + "\r\n";
    session += Utf8ToCp1251(
                   "Время в сети: 00:12:34 Стоимость: 6,50 Входящий трафик: 1,50 МБ "
                   "Исходяший трафик 200,00 КБ") +
               "\r\n";
    std::string text;
    text.reserve(bytes + session.size());
    while (text.size() < bytes) text += session;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void ViewerOpensLog(benchmark::State& state, std::size_t bytes) {
    const std::filesystem::path log = WriteLog(bytes);
    MessageBoxDialogs dialogs;
    qint64 longestStall = 0;
    double cpuMs = 0, peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakMemory();
        state.ResumeTiming();
        const double cpuBefore = ProcessCpuMs();
        // A 10 ms timer stands for the window's timers: the longest gap between its shots is
        // the longest the tick would have waited.
        QElapsedTimer sinceShot;
        sinceShot.start();
        qint64 stall = 0;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout,
                         [&] { stall = std::max(stall, sinceShot.restart()); });
        probe.start(10);
        TViewer* viewer = TViewer::Open(QString::fromStdString(log.string()), dialogs);
        while (viewer->Loading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QApplication::processEvents();  // the text laid out and painted once
        stall = std::max(stall, sinceShot.elapsed());
        state.PauseTiming();
        cpuMs += ProcessCpuMs() - cpuBefore;
        peakMb = std::max(peakMb, PeakMemoryMb());
        probe.stop();
        longestStall = std::max(longestStall, stall);
        viewer->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = static_cast<double>(longestStall);
    state.counters["process_cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["peak_memory_mb"] = peakMb;
    std::filesystem::remove(log);
}

void BM_ViewerOpens20MbLog(benchmark::State& state) {
    ViewerOpensLog(state, 20u << 20);
}
void BM_ViewerOpens300MbLog(benchmark::State& state) {
    ViewerOpensLog(state, 300u << 20);
}

BENCHMARK(BM_ViewerOpens20MbLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ViewerOpens300MbLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
