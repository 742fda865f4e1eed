#include "meter/meter.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/settings.h"
#include "base/thread_check.h"
#include "base/words.h"
#include "base/write_failure.h"
#include "meter/connection_log.h"
#include "meter/metered_link.h"
#include "meter/month_stats_file.h"
#include "meter/rate_selection.h"
#include "meter/value_format.h"

// The once-a-second tick: sessions, traffic and cost. The month's file, the start and the
// close are in meter_month.cpp; what the window shows is built in meter_view.cpp.

namespace kestrova {

namespace {

int DaysInMonthOf(int year, int month) {
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year} /
                                   std::chrono::month{static_cast<unsigned>(month)} /
                                   std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// The local date and time `back` seconds before `at`, as the calendar counts them.
LocalDateTime SecondsBefore(const LocalDateTime& at, int back) {
    using namespace std::chrono;
    const sys_days date = std::chrono::year{at.year} /
                          std::chrono::month{static_cast<unsigned>(at.month)} /
                          std::chrono::day{static_cast<unsigned>(at.day)};
    const sys_time<milliseconds> moment =
        date + milliseconds{at.MillisecondOfDay()} - seconds{back};
    const sys_days day = floor<days>(moment);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{moment - day};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.weekday = static_cast<int>(weekday{day}.c_encoding()) + 1;
    t.hour = static_cast<int>(time.hours().count());
    t.minute = static_cast<int>(time.minutes().count());
    t.second = static_cast<int>(time.seconds().count());
    t.millisecond = static_cast<int>(time.subseconds().count());
    return t;
}

constexpr std::int64_t kSecondNs = 1'000'000'000;

}  // namespace

Meter::Meter(MeterPorts ports)
    : ports_(std::move(ports)),
      settingsChanged_(ports_.settings.Listen([this] { tickSettingsStale_ = true; })) {}

// The settings as the file holds them now: read again only when the file changed.
const Meter::TickSettings& Meter::ReadTickSettings() {
    Settings& settings = ports_.settings;
    if (refreshSettings_) settings.Refresh();
    if (!tickSettingsStale_) return tickSettings_;
    tickSettingsStale_ = false;
    TickSettings s;
    s.perMegabyte = settings.Flag(setting::Edn, SettingReader::Second);
    s.noCost = settings.Integer(setting::NoCost);
    if (const std::optional<std::string> problem = settings.Problem(setting::NoCost))
        Report("NoCost", *problem);
    else
        Clear("NoCost");
    s.trafType = settings.Integer(setting::TrafType);
    s.everyMin = settings.Flag(setting::EveryMin);
    s.log = settings.Integer(setting::Log) == 1;
    s.logFile = settings.Text(setting::LogFile);
    // A limit below one kilobyte would cut the log down to its last line every second.
    s.logSizeKB = std::max(1, settings.Integer(setting::LogSize, SettingReader::Second));
    s.interfaceName = settings.Text(setting::Interface);
    tickSettings_ = s;
    return tickSettings_;
}

void Meter::SelectRate() {
    const LocalDateTime now = ports_.clock.Now();
    const RateChoice choice =
        kestrova::SelectRate(ports_.rates.Rows(), now.weekday, now.MillisecondOfDay());
    if (choice.price) currentRate_ = *choice.price;
    if (choice.badRow) {
        const RateRow& row = ports_.rates.Row(*choice.badRow);
        Report("rate", Filled(Word("Meter",
                                   "Расценка № %1 (%2 - %3, %4) не может быть "
                                   "прочитана и пропускается."),
                              {row.number, row.start, row.end, row.price}));
    } else {
        Clear("rate");
    }
}

double Meter::RateAt(const LocalDateTime& at) const {
    const RateChoice choice =
        kestrova::SelectRate(ports_.rates.Rows(), at.weekday, at.MillisecondOfDay());
    return choice.price ? *choice.price : currentRate_;
}

void Meter::Tick() {
    KESTROVA_UNDER_METER_LOCK("Meter");
    const TickSettings& s = ReadTickSettings();
    const InterfaceSnapshot rows = Snapshot();
    const std::vector<const InterfaceRow*> paid =
        PaidLinks(rows, s.interfaceName, ports_.meteredFlags);
    const InterfaceRow* metered = MainPaidLink(paid);
    // A table that could not be read leaves the links as the last good look found them.
    if (!rows.empty()) meteredLinkPresent_ = metered != nullptr;
    // A default route over a LAN or Wi-Fi is online too: only the metered link is paid for.
    const bool online = ports_.online() && meteredLinkPresent_;
    // Offline, no link's address is asked for, so that the next connection's is asked for at
    // once even when its link has the last one's name.
    view_.ip = ports_.address.LocalAddress(online ? dialupName_ : std::string());
    if (s.perMegabyte != perMegabyte_) SwitchMode(s);
    SelectRate();

    if (online) {
        view_.trayAnimating = true;
        if (!connectionSeen_ && s.log) {
            const LocalDateTime now = ports_.clock.Now();
            WriteLog(s, SessionStartLines(FormatShortDate(ports_.locale, now),
                                          FormatLongTime(ports_.locale, now)));
        }
        connectionSeen_ = true;
        if (running_) {
            CountOnline(s, rows, paid, metered);
        } else {
            countedToNs_.reset();
            AccountLinks(rows);
        }
    } else {
        countedToNs_.reset();
        AccountLinks(rows);  // what passes offline is never counted
        if (connectionSeen_ && s.log) {
            RefreshView();  // the end line carries the fields as they stand
            const LocalDateTime now = ports_.clock.Now();
            // The bytes as the fields show them, in the log's own words in any language.
            const char sep = ports_.locale.decimalSeparator;
            const auto logged = [&](std::uint64_t bytes) {
                return shownTraffic_.counted ? FormatSizeInFile(bytes, sep) : "0 Байт";
            };
            WriteLog(s, SessionEndLines(FormatShortDate(ports_.locale, now),
                                        FormatLongTime(ports_.locale, now), view_.sessionTime,
                                        perMegabyte_ ? view_.sessionTrafficCost : view_.sessionCost,
                                        logged(shownTraffic_.in), logged(shownTraffic_.out)));
            Sync(s.logFile);
        }
        connectionSeen_ = false;
        if (sessionActive_) EndSession(s);
        sessionActive_ = false;
        view_.trayAnimating = false;
    }
    viewStale_ = true;
    if (logSizeEachTick_) ControlLogSize(s.logFile, s.logSizeKB);
}

InterfaceSnapshot Meter::Snapshot() {
    return ports_.interfaces.Snapshot();
}

// Every link of a snapshot is taken into account up to its counters now; only the `counted`
// ones, the paid links, have their bytes since the last look counted, which this returns. A
// link not paid a moment ago has its mark moved all the same, so it is counted from the moment
// it is paid and no byte twice. An empty snapshot is a failed one: it moves nothing, and the
// next good one goes on from here.
Octets Meter::AccountLinks(const InterfaceSnapshot& rows,
                           const std::vector<const InterfaceRow*>& counted) {
    if (rows.empty()) return {};
    // At the first look every link was there before: a link is counted from the moment it is
    // paid, or, when it came up since a look, from its creation.
    const bool lookedBefore = goodSnapshots_ > 0;
    ++goodSnapshots_;
    Octets bytes;
    for (const InterfaceRow& row : rows) {
        const Octets now{row.inOctets, row.outOctets};
        LinkMark& mark = links_[row.index];
        const bool known = mark.lastSeen != 0;
        const bool paid = std::find(counted.begin(), counted.end(), &row) != counted.end();
        if (paid && lookedBefore) {
            const Octets passed =
                CountedBytes(known ? std::optional<Octets>(mark.counters) : std::nullopt, now);
            bytes.in += passed.in;
            bytes.out += passed.out;
        }
        mark = {now, goodSnapshots_};
    }
    // A removed link does not come back: its index is not given again soon. A while is left
    // for a snapshot that missed a link.
    constexpr std::uint64_t kForgetAfter = 600;
    std::erase_if(links_, [&](const auto& link) {
        return goodSnapshots_ - link.second.lastSeen > kForgetAfter;
    });
    return bytes;
}

void Meter::CountOnline(const TickSettings& s, const InterfaceSnapshot& rows,
                        const std::vector<const InterfaceRow*>& paid, const InterfaceRow* row) {
    if (row != nullptr) dialupName_ = row->name;
    if (!sessionActive_) BeginSession();
    sessionActive_ = true;
    const Octets bytes = AccountLinks(rows, paid);
    sessionIn_ += bytes.in;
    sessionOut_ += bytes.out;
    shownTraffic_.counted = true;
    shownTraffic_.in = sessionIn_;
    shownTraffic_.out = sessionOut_;
    if (row != nullptr) shownTraffic_.speed = row->speed;
    const int seconds = SecondsToCount();
    // A late tick makes up the seconds it missed, each priced and told at its own time: the
    // rate then in force, the day it fell on. The bytes came in bulk: this second has them.
    struct Earlier {
        LocalDateTime at;
        double money;
    };
    std::vector<Earlier> earlier;
    if (seconds > 1) {
        const LocalDateTime now = ports_.clock.Now();
        earlier.reserve(static_cast<std::size_t>(seconds - 1));
        for (int back = seconds - 1; back >= 1; --back) {
            const LocalDateTime at = SecondsBefore(now, back);
            const double before = SessionCost();
            CountSecond(s, RateAt(at));
            earlier.push_back({at, SessionCost() - before});
        }
    }
    const double costBefore = SessionCost();
    if (seconds > 0) CountSecond(s, currentRate_);
    if (s.perMegabyte) AccrueTraffic(s, bytes);
    // One write holds the whole month with this second, so a kill loses no more than it.
    WriteMonth(Figures());
    for (const Earlier& second : earlier) TellUsageAt(second.at, 1, {}, second.money);
    const double money = SessionCost() - costBefore;
    // A tick just after a late one may have no second of its own left: nothing to tell then.
    if (seconds > 0 || bytes.in != 0 || bytes.out != 0 || money != 0)
        TellUsage(seconds > 0 ? 1 : 0, bytes, money);
}

// Ticks on time count one second each. A tick a little early or late still counts one, and the
// next evens it out; a tick late by whole seconds counts them too. The first counting tick of a
// stretch counts one: nothing tells when in the second before it the link came up.
int Meter::SecondsToCount() {
    const std::int64_t now = ports_.clock.MonotonicNs();
    if (!countedToNs_) {
        countedToNs_ = now;
        return 1;
    }
    const std::int64_t passed = now - *countedToNs_;
    const std::int64_t seconds = std::clamp<std::int64_t>((passed + kSecondNs / 2) / kSecondNs, 0,
                                                          std::numeric_limits<std::int32_t>::max());
    *countedToNs_ += seconds * kSecondNs;
    return static_cast<int>(seconds);
}

void Meter::CountSecond(const TickSettings& s, double rate) {
    // A damaged file's count stops at the largest it can hold instead of wrapping.
    if (monthSeconds_ < std::numeric_limits<std::int32_t>::max()) ++monthSeconds_;
    if (sessionSeconds_ < std::numeric_limits<std::int32_t>::max()) ++sessionSeconds_;
    if (!s.perMegabyte) AccrueMinute(s, rate);
}

void Meter::TellUsage(int seconds, const Octets& bytes, double money) {
    if (ports_.usage != nullptr) TellUsageAt(ports_.clock.Now(), seconds, bytes, money);
}

void Meter::TellUsageAt(LocalDateTime at, int seconds, const Octets& bytes, double money) {
    if (ports_.usage == nullptr) return;
    // Until the month check moves on, a second after the month's end (or, the clock set back,
    // before its start) is the metered month's: it lands on that month's edge.
    if (at.year != monthYear_ || at.month != monthNumber_) {
        const bool after = std::pair(at.year, at.month) > std::pair(monthYear_, monthNumber_);
        at = LocalDateTime{monthYear_, monthNumber_,
                           after ? DaysInMonthOf(monthYear_, monthNumber_) : 1};
        if (after) at.hour = 23, at.minute = 59, at.second = 59;
    }
    ports_.usage->Used({at, dialupName_, seconds, bytes.in, bytes.out, money});
}

void Meter::TellConnectionEnded() {
    if (ports_.usage != nullptr) ports_.usage->ConnectionEnded();
}

// A new session starts from zero; the last session's bytes and cost join the month.
void Meter::BeginSession() {
    monthIn_ += sessionIn_;
    monthOut_ += sessionOut_;
    sessionIn_ = sessionOut_ = 0;
    costBeforeSession_ += SessionCost();
    sessionMinuteCost_ = sessionTrafficCost_ = 0;
    sessionSeconds_ = 0;
    paidThrough_ = 0;
}

void Meter::AccrueMinute(const TickSettings& s, double rate) {
    if (s.noCost < sessionSeconds_ && sessionSeconds_ % 60 == 0 && sessionSeconds_ > paidThrough_) {
        sessionMinuteCost_ += rate;
        paidThrough_ = sessionSeconds_;
        UpdateMonthCost();
    }
}

// The bytes of this second at the rate in force: a change of TrafType prices what follows
// the new way, and what was charged stays.
void Meter::AccrueTraffic(const TickSettings& s, const Octets& bytes) {
    std::uint64_t priced = 0;
    if (s.trafType == 0) priced = bytes.in;
    if (s.trafType == 1) priced = bytes.out;
    if (s.trafType == 2) priced = bytes.in + bytes.out;
    sessionTrafficCost_ += static_cast<double>(priced) / (1024.0 * 1024.0) * currentRate_;
    UpdateMonthCost();
}

// The pricing changed between minutes and megabytes: what the session cost so far joins the
// month, and the new way of pricing starts from there, counting only what follows.
void Meter::SwitchMode(const TickSettings& s) {
    costBeforeSession_ += SessionCost();
    perMegabyte_ = s.perMegabyte;
    (perMegabyte_ ? sessionTrafficCost_ : sessionMinuteCost_) = 0;
    UpdateMonthCost();
    if (sessionActive_) WriteMonth(Figures());
}

void Meter::UpdateMonthCost() {
    (perMegabyte_ ? monthTrafficCost_ : monthMinuteCost_) = costBeforeSession_ + SessionCost();
}

bool Meter::StartedMinuteDue(const TickSettings& s) const {
    if (!running_ && !s.everyMin) return false;
    // A connection shorter than the free threshold stays free.
    return sessionActive_ && sessionSeconds_ % 60 != 0 && sessionSeconds_ > s.noCost &&
           sessionSeconds_ > paidThrough_;
}

void Meter::ChargeStartedMinute() {
    sessionMinuteCost_ += currentRate_;
    paidThrough_ = (sessionSeconds_ / 60 + 1) * 60;
    UpdateMonthCost();
}

void Meter::EndSession(const TickSettings& s) {
    // The started minute, even at a whole minute, unless it was charged already.
    const double costBefore = SessionCost();
    if (!s.perMegabyte && s.everyMin && sessionSeconds_ > s.noCost &&
        sessionSeconds_ >= paidThrough_)
        ChargeStartedMinute();
    // The month keeps this session even if the program never closes normally.
    WriteMonth(Figures());
    Sync(StatsFile());
    if (SessionCost() != costBefore) TellUsage(0, {}, SessionCost() - costBefore);
    TellConnectionEnded();
}

void Meter::PausedTick() {
    KESTROVA_WINDOW_THREAD_ONLY("Meter");
    if (running_ || !ports_.online()) return;
    // What passes during a pause is never counted.
    AccountLinks(Snapshot());
}

void Meter::Run() {
    SetRunning(true);
}
void Meter::Pause() {
    SetRunning(false);
    // What the month file holds, the ledger holds too while nothing more is counted.
    if (ports_.usage != nullptr) ports_.usage->StoreHeldBack();
}

void Meter::SetRunning(bool running) {
    running_ = running;
    view_.running = running;
    try {
        ports_.settings.Write(SettingChanges().Flag(setting::Status, running));
        Clear("config");
    } catch (const IniWriteError& error) {
        Report("config", error.what());
    }
}

void Meter::WriteLog(const TickSettings& s, const std::vector<std::string>& lines) {
    if (AppendToLog(s.logFile, lines)) {
        Clear("log");
    } else {
        Report("log", Filled(Word("Meter", "Не удаётся записать журнал соединений %1: %2."),
                             {s.logFile.string(), WriteFailureReason(s.logFile)}));
    }
}

void Meter::LogSizeCheck() {
    const TickSettings& s = ReadTickSettings();
    ControlLogSize(s.logFile, s.logSizeKB);
}

void Meter::ControlLogSize(const std::filesystem::path& log, int limitKB) {
    if (kestrova::ControlLogSize(log, limitKB)) {
        Clear("logsize");
    } else {
        Report("logsize",
               Filled(Word("Meter", "Не удаётся сократить журнал соединений %1."), {log.string()}));
    }
}

void Meter::Report(const std::string& key, const std::string& message) {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    messages_.push_back(message);
}

void Meter::Clear(const std::string& key) {
    reported_.erase(std::remove(reported_.begin(), reported_.end(), key), reported_.end());
}

std::vector<std::string> Meter::TakeMessages() {
    KESTROVA_WINDOW_THREAD_ONLY("Meter");
    std::vector<std::string> taken;
    taken.swap(messages_);
    if (ports_.usage != nullptr)
        for (std::string& message : ports_.usage->TakeMessages())
            taken.push_back(std::move(message));
    return taken;
}

bool Meter::HasMessages() const {
    return !messages_.empty() || (ports_.usage != nullptr && ports_.usage->HasMessages());
}

void Meter::Sync(const std::filesystem::path& file) {
    if (ports_.syncToDisk) ports_.syncToDisk(file);
}

}  // namespace kestrova
