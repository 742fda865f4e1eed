#include <algorithm>
#include <chrono>
#include <system_error>

#include "base/atomic_file.h"
#include "base/ini_file.h"
#include "base/program_folders.h"
#include "base/settings.h"
#include "base/thread_check.h"
#include "base/words.h"
#include "base/write_failure.h"
#include "meter/meter.h"
#include "meter/month_stats_file.h"
#include "meter/value_format.h"

// The month's statistics file: start, the once-a-second write, the month change, the reset
// and the close.

namespace kestrova {

void Meter::SetMonth(int year, int month) {
    monthYear_ = year;
    monthNumber_ = month;
    monthKey_ = MonthKeyOf(year, month);
    statsFile_ = MonthStatsFile::PathFor(ports_.folders, monthKey_);
}

void Meter::CreateMonthFileIfMissing() {
    const std::filesystem::path& file = statsFile_;
    std::error_code error;
    if (std::filesystem::exists(file, error)) return;
    CreateFolders(file.parent_path(), ports_.folders.installed, error);
    if (ReplaceFileAtomically(file, "")) {
        Clear("stats");
    } else {
        ReportStatsWriteFailure();
    }
}

// The month's figures stay in memory and every counted second tries the file again: the box
// says why it failed, and that nothing is lost meanwhile.
void Meter::ReportStatsWriteFailure() {
    const std::filesystem::path& file = statsFile_;
    const bool full = DiskIsFull(file);
    Report("stats",
           Filled(full ? Word("Meter",
                              "Не удаётся записать статистику в файл %1: %2.\nСчётчик продолжает "
                              "работать: показания хранятся в памяти и будут записаны, как только "
                              "на диске освободится место.")
                       : Word("Meter",
                              "Не удаётся записать статистику в файл %1: %2.\nСчётчик продолжает "
                              "работать: показания хранятся в памяти и будут записаны, как только "
                              "запись станет возможна."),
                  {file.string(), WriteFailureReason(file)}));
}

// Looks at the disk only when a file may have left the stats folder.
void Meter::RecreateRemovedMonthFile() {
    if (ports_.statsWatch != nullptr && !ports_.statsWatch->TakeRemovals()) return;
    monthFile_.Close();  // the path may name another file now
    CreateMonthFileIfMissing();
    if (ports_.statsWatch != nullptr) ports_.statsWatch->Watch(StatsFile().parent_path());
}

std::int64_t Meter::MillisecondsToNextMonth() const {
    using namespace std::chrono;
    const LocalDateTime now = ports_.clock.Now();
    const year_month_day today{year{now.year}, month{static_cast<unsigned>(now.month)},
                               day{static_cast<unsigned>(now.day)}};
    const sys_days next = year_month_day{today.year() / today.month() / 1} + months{1};
    const auto left =
        duration_cast<milliseconds>(next - sys_days{today}).count() - now.MillisecondOfDay();
    return std::max<std::int64_t>(left, 1);
}

void Meter::Start() {
    // The first look at the links: a connection already running is counted from now.
    AccountLinks(Snapshot());
    perMegabyte_ = ports_.settings.Flag(setting::Edn, SettingReader::Second);
    const LocalDateTime now = ports_.clock.Now();
    SetMonth(now.year, now.month);
    CreateMonthFileIfMissing();
    if (ports_.statsWatch != nullptr) ports_.statsWatch->Watch(StatsFile().parent_path());
    LoadMonth();
    RefreshView();
}

// The month of monthKey_ as its file holds it; a session in progress goes on from zero in it.
void Meter::LoadMonth() {
    const MonthStatsFile stats(StatsFile());
    monthSeconds_ = std::max(0, stats.Seconds());  // a damaged file may hold anything
    monthIn_ = stats.TrafficIn();
    monthOut_ = stats.TrafficOut();
    if (const auto cost = stats.Cost()) {
        costBeforeSession_ = *cost;
        Clear("cost");
    } else {
        costBeforeSession_ = 0;
        Report("cost", Filled(Word("Meter",
                                   "Значение Cost в файле %1 не является числом: \"%2\". "
                                   "Используется 0."),
                              {StatsFile().string(), stats.CostText()}));
    }
    monthMinuteCost_ = monthTrafficCost_ = costBeforeSession_;
    sessionSeconds_ = 0;
    sessionMinuteCost_ = sessionTrafficCost_ = 0;
    paidThrough_ = 0;
    sessionIn_ = sessionOut_ = 0;
}

MonthFigures Meter::Figures() const {
    return {monthSeconds_, MonthCost(), monthIn_ + sessionIn_, monthOut_ + sessionOut_};
}

// Figures held in memory, written whole: a store may run any number of times.
void Meter::WriteMonth(const MonthFigures& figures) {
    try {
        WriteMonthStats(statsFile_, figures, ports_.locale.decimalSeparator, monthFile_,
                        monthText_);
        Clear("stats");
    } catch (const IniWriteError&) {
        ReportStatsWriteFailure();
    }
}

bool Meter::MonthCheck() {
    KESTROVA_UNDER_METER_LOCK("Meter");
    const LocalDateTime now = ports_.clock.Now();
    if (now.year != monthYear_ || now.month != monthNumber_) {
        // The finished month keeps all of its figures, with the minute in progress.
        MonthFigures finished = Figures();
        const bool minuteDue = !perMegabyte_ && StartedMinuteDue(ReadTickSettings());
        if (minuteDue) finished.cost += currentRate_;
        WriteMonth(finished);
        Sync(StatsFile());
        if (minuteDue) TellUsage(0, {}, currentRate_);
        // The new month goes on from what its file holds (nothing, unless the clock went back
        // into a month already metered); a running session goes on, its counters from now.
        monthFile_.Close();
        SetMonth(now.year, now.month);
        CreateMonthFileIfMissing();
        LoadMonth();
        RefreshView();
        return true;
    }
    RecreateRemovedMonthFile();
    return false;
}

void Meter::Reset() {
    monthSeconds_ = sessionSeconds_ = 0;
    costBeforeSession_ = monthMinuteCost_ = sessionMinuteCost_ = monthTrafficCost_ =
        sessionTrafficCost_ = 0;
    paidThrough_ = 0;
    // A running connection shows zero afterwards: its links are counted from their last look.
    sessionIn_ = sessionOut_ = monthIn_ = monthOut_ = 0;
    WriteMonth(Figures());
    shownTraffic_.counted = false;
    RefreshView();
    view_.trafficIn = view_.trafficOut = view_.monthTrafficIn = view_.monthTrafficOut =
        NoBytesText();
}

void Meter::SaveAtClose() {
    const TickSettings s = ReadTickSettings();
    if (s.perMegabyte != perMegabyte_) SwitchMode(s);
    const double costBefore = SessionCost();
    if (!perMegabyte_ && StartedMinuteDue(s)) ChargeStartedMinute();
    WriteMonth(Figures());
    Sync(StatsFile());
    if (SessionCost() != costBefore) TellUsage(0, {}, SessionCost() - costBefore);
    TellConnectionEnded();
    RefreshView();
}

}  // namespace kestrova
