// The log viewer on a 20 MB connection log (years of logging with the size control off, which
// is its default): how long until the whole log is in the viewer, and the longest the window
// thread, which runs the metering tick, was held up meanwhile.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/text_codec.h"
#include "gui/dialogs.h"
#include "windows/log_viewer.h"

namespace {

using namespace kestrova;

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

void BM_ViewerOpens20MbLog(benchmark::State& state) {
    const std::filesystem::path log = WriteLog(20u << 20);
    MessageBoxDialogs dialogs;
    qint64 longestStall = 0;
    for (auto _ : state) {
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
        probe.stop();
        longestStall = std::max(longestStall, stall);
        viewer->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = static_cast<double>(longestStall);
    std::filesystem::remove(log);
}

BENCHMARK(BM_ViewerOpens20MbLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
