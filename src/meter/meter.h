#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/locale_format.h"
#include "base/program_flags.h"
#include "base/program_folders.h"
#include "base/settings.h"
#include "meter/clock.h"
#include "meter/counter_delta.h"
#include "meter/folder_watch.h"
#include "meter/interface_table.h"
#include "meter/local_address.h"
#include "meter/meter_view.h"
#include "meter/metered_flags.h"
#include "meter/month_stats_file.h"
#include "meter/month_stats_record.h"
#include "meter/usage_sink.h"
#include "rates/rate_table.h"

namespace kestrova {

// What the meter is given by the platform and the program; the references are not owned and
// outlive the meter.
struct MeterPorts {
    ProgramFolders folders;        // where stats/ lives
    Settings& settings;            // Config.ini's values
    std::function<bool()> online;  // InetCheck() == 1; required
    InterfaceTable& interfaces;
    AddressLookup& address;
    const Clock& clock;
    const RateTable& rates;     // read at every tick
    const ProgramFlags& flags;  // the money unit Edenitsa, shown after prices
    LocaleFormat locale;
    // Makes a written file durable; called at session end, month change and close only.
    std::function<void(const std::filesystem::path&)> syncToDisk;
    // Notices a deleted month file; without it the month check looks at the disk every time.
    FolderWatch* statsWatch = nullptr;
    // Told each counted second and charge, after the month file holds it; none: nobody asks.
    UsageSink* usage = nullptr;
    // The network manager's metered flags; without it only dial-up links are paid.
    const MeteredFlags* meteredFlags = nullptr;
};

// The metering engine: the once-a-second tick with its session and month counters, the
// traffic freeze while paused, the monthly statistics file and the connection log. Plain
// logic, ticked by the tick thread and shown by the window thread from View().
// Threads: under the meter lock (base/meter_lock.h): Tick, MonthCheck, View and HasMessages on
// either thread, the rest on the window thread only.
class Meter {
public:
    explicit Meter(MeterPorts ports);

    // Start-up: the links as they stand (a connection already running is counted from now),
    // the month's file and its statistics. Run() or Pause() follows, as the stored state says.
    void Start();
    // The metering tick, once a second.
    void Tick();
    // Once a second beside the tick: keeps the traffic still while metering is paused.
    void PausedTick();
    // The month change and a deleted month file. True when the month changed, and with it
    // what View() shows.
    bool MonthCheck();
    // Milliseconds from now until the next month begins, by the clock.
    std::int64_t MillisecondsToNextMonth() const;

    void Run();    // writes Status=1
    void Pause();  // writes Status=0
    bool Running() const { return running_; }

    // Sets the month's statistics to zero (after the user said yes).
    void Reset();
    // The program ends: charges the started minute and stores the month. Running it again
    // charges nothing more.
    void SaveAtClose();

    // Log size control, once a second while enabled.
    void LogSizeCheck();
    // Each tick ends with the log size control, from the settings it read, in the same
    // wake-up; off at first.
    void ControlLogSizeEachTick(bool on) { logSizeEachTick_ = on; }

    // What the window shows, brought up to date when asked for: a tick out of anyone's sight
    // formats no text.
    const MeterView& View() const;
    // Problems met since the last call, each reported once until it clears up.
    std::vector<std::string> TakeMessages();
    bool HasMessages() const;

    // From now on the meter takes the settings as last read, and whoever ticks it looks at the
    // file (Settings::Refresh) where it may have changed: a tick run on a thread other than the
    // one the settings' listeners live on must not be the one to tell them.
    void LeaveSettingsToCaller() { refreshSettings_ = false; }

    // The state, for tests and for the window.
    double CurrentRate() const { return currentRate_; }
    std::int32_t MonthSeconds() const { return monthSeconds_; }
    std::int32_t SessionSeconds() const { return sessionSeconds_; }
    bool SessionActive() const { return sessionActive_; }
    // Online at the last tick: the tray icon cycles.
    bool TrayAnimating() const { return view_.trayAnimating; }
    std::uint64_t SessionIn() const { return sessionIn_; }
    std::uint64_t SessionOut() const { return sessionOut_; }
    std::uint64_t MonthIn() const { return monthIn_; }
    std::uint64_t MonthOut() const { return monthOut_; }
    double MonthCost() const;    // cost of the month in the current mode
    double SessionCost() const;  // cost of the session in the current mode
    const std::string& MonthKey() const { return monthKey_; }
    int MonthYear() const { return monthYear_; }
    int MonthNumber() const { return monthNumber_; }  // 1..12
    // The paid link's interface name as last metered; empty before the first connection.
    const std::string& MeteredLinkName() const { return dialupName_; }
    const std::filesystem::path& StatsFile() const { return statsFile_; }
    const std::filesystem::path& ConfigFile() const { return ports_.settings.File(); }

private:
    struct TickSettings {
        bool perMegabyte = false;
        int noCost = 0;
        int trafType = 0;
        bool everyMin = false;
        bool log = false;
        std::filesystem::path logFile;
        int logSizeKB = 1;          // the log's limit, at least one kilobyte
        std::string interfaceName;  // the link to meter; empty: every link the rule finds paid
    };
    // How far the meter has taken a link's counters into account.
    struct LinkMark {
        Octets counters;
        std::uint64_t lastSeen = 0;  // the good snapshot that last held the link
    };
    const TickSettings& ReadTickSettings();
    void ControlLogSize(const std::filesystem::path& log, int limitKB);
    void SelectRate();
    InterfaceSnapshot Snapshot();
    Octets AccountLinks(const InterfaceSnapshot& rows,
                        const std::vector<const InterfaceRow*>& counted = {});
    void SetRunning(bool running);
    // `paid` are the paid links in `rows` and `row` the one the windows show; null and none
    // when this snapshot failed.
    void CountOnline(const TickSettings& s, const InterfaceSnapshot& rows,
                     const std::vector<const InterfaceRow*>& paid, const InterfaceRow* row);
    void EndSession(const TickSettings& s);
    void BeginSession();
    // Whole seconds online since the last counted second, by the monotonic clock.
    int SecondsToCount();
    // One counted second of the session, its minute priced at `rate` when one is due.
    void CountSecond(const TickSettings& s, double rate);
    // The price in force at `at` by the rate table, the current one where no row applies.
    double RateAt(const LocalDateTime& at) const;
    void AccrueMinute(const TickSettings& s, double rate);
    void AccrueTraffic(const TickSettings& s, const Octets& bytes);
    // At the month's end or the program's close: the minute in progress is charged, unless
    // metering is paused and only whole minutes are charged (EveryMin off): a paused minute
    // was never finished, nor asked to be charged once started.
    bool StartedMinuteDue(const TickSettings& s) const;
    void ChargeStartedMinute();
    // Hands a counted second or a charge to the usage sink.
    void TellUsage(int seconds, const Octets& bytes, double money);
    void TellUsageAt(LocalDateTime at, int seconds, const Octets& bytes, double money);
    void TellConnectionEnded();
    void SwitchMode(const TickSettings& s);
    void UpdateMonthCost();
    MonthFigures Figures() const;
    void WriteMonth(const MonthFigures& figures);
    void LoadMonth();
    void CreateMonthFileIfMissing();
    void RecreateRemovedMonthFile();
    void WriteLog(const TickSettings& s, const std::vector<std::string>& lines);
    void RefreshView() const;
    void Report(const std::string& key, const std::string& message);
    void ReportStatsWriteFailure();
    void Clear(const std::string& key);
    void Sync(const std::filesystem::path& file);
    void SetMonth(int year, int month);

    MeterPorts ports_;
    TickSettings tickSettings_;
    std::atomic<bool> tickSettingsStale_{true};  // set by a listener on the window thread  // the
                                                 // settings changed since tickSettings_ were read
    bool refreshSettings_ = true;  // each read of the tick's settings looks at the file first
    Settings::Subscription settingsChanged_;
    bool logSizeEachTick_ = false;
    OpenRecordFile monthFile_;    // the month's file, open from one tick's write to the next
    MonthStatsRecord monthText_;  // its text, changed only where a figure changed
    // Metering state.
    double currentRate_ = 1.0;
    std::int32_t monthSeconds_ = 0;
    std::int32_t sessionSeconds_ = 0;
    bool sessionActive_ = false;
    bool connectionSeen_ = false;
    bool running_ = false;
    // A paid link was in the last table that could be read.
    bool meteredLinkPresent_ = false;
    // Every link read during this run, by kernel interface index: the counters up to which
    // its bytes were counted or passed over. Each good snapshot moves every link's mark, so a
    // byte is counted once at most, and only when it passed while its link was metered.
    std::unordered_map<int, LinkMark> links_;
    std::uint64_t goodSnapshots_ = 0;  // 0: the meter has not seen the table yet
    std::uint64_t sessionIn_ = 0, sessionOut_ = 0;
    std::uint64_t monthIn_ = 0, monthOut_ = 0;  // the month without the session's bytes
    // The metered month, and its file.
    std::string monthKey_;
    int monthYear_ = 0, monthNumber_ = 0;
    std::filesystem::path statsFile_;
    // Money at full precision. The month's cost in the current mode is costBeforeSession_
    // plus the mode's session cost; the other mode's month field keeps what it last showed.
    double costBeforeSession_ = 0;
    double monthMinuteCost_ = 0, sessionMinuteCost_ = 0, monthTrafficCost_ = 0,
           sessionTrafficCost_ = 0;
    // The monotonic time up to which seconds online were counted; none when the last tick
    // counted nothing (offline, paused), so that the next counting tick counts one second.
    std::optional<std::int64_t> countedToNs_;
    // The session's seconds its charged minutes cover: a minute is never charged twice.
    std::int32_t paidThrough_ = 0;
    bool perMegabyte_ = false;
    std::string dialupName_;
    // The session's bytes and the link's speed as last counted, shown as the window's traffic
    // fields; a reset shows zero until the next counted second.
    struct CountedTraffic {
        bool counted = false;
        std::uint64_t in = 0, out = 0;
        std::optional<std::uint64_t> speed;
    };
    CountedTraffic shownTraffic_;
    // The view is the state put into words, made again only when someone asks for it.
    mutable MeterView view_;
    mutable bool viewStale_ = false;
    std::vector<std::string> messages_;
    std::vector<std::string> reported_;
};

}  // namespace kestrova
