#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/program_folders.h"
#include "ledger/ledger_file.h"
#include "meter/usage_sink.h"

namespace kestrova {

class PeriodBook;

// Writes what the meter counts into the ledger: the current connection's record on its day and
// the day's hours record, rewritten in place every ten counted seconds, at midnight (where the
// connection's record on one day ends and the next day's begins), and when the connection ends
// or the program closes. A kill loses at most the ten seconds held back; the month file stays
// the record. A refused write keeps the figures in memory until the ledger can be written again:
// a record's totals, however long the failure lasts. On construction, month files in the
// earlier form (a line per ten seconds) are converted, each in one atomic write, and month files
// no longer written (all but the newest) compacted once, each in one atomic write; the file
// "compacted" in the ledger's folder names the last month compacted ("2026-11").
//
// Threads: the tick thread (Used, ConnectionEnded, StoreHeldBack, HasMessages) and the window
// thread (construction, HeldBack through the period book, TakeMessages, Store and
// UnstoredMessage at close), never both at once: each holds the meter lock (base/meter_lock.h).
class DayLedger : public UsageSink {
public:
    static constexpr int kSecondsHeldBack = 10;

    // `book` (may be null) is told every second at once; `syncToDisk` makes a file durable
    // when a connection ends.
    DayLedger(const ProgramFolders& folders, PeriodBook* book,
              std::function<void(const std::filesystem::path&)> syncToDisk);

    void Used(const Usage& usage) override;
    void ConnectionEnded() override;
    void StoreHeldBack() override { Store(); }
    // A refused write, once until the ledger is written again; what its readers passed over.
    std::vector<std::string> TakeMessages() override;
    bool HasMessages() const override;
    // Stores what is held back; kept in memory when the system refuses, and tried again.
    void Store();
    // What is not in the files yet.
    HeldBackUse HeldBack() const;
    // Why the last store failed; nothing while the ledger is written.
    const std::optional<std::string>& Problem() const { return problem_; }
    // At exit, after the last Store(): the lines that could not be written, named for the
    // user; nothing when everything is in the files.
    std::optional<std::string> UnstoredMessage() const;

private:
    struct RowRecord {
        LedgerRow total, stored;
        std::uint64_t sequence = 0;
        RecordPlace place;
    };
    struct HoursRecord {
        DayHours total, stored;
        std::uint64_t sequence = 0;
        RecordPlace place;
    };

    std::filesystem::path FileOf(const CalendarDay& day) const;
    // The month file's records as the first touch found them (converted if in the earlier form).
    const LedgerMonth& MonthOf(const CalendarDay& day);
    void ConvertEarlierForm(const std::filesystem::path& file, const LedgerMonth& month);
    // Every month file but the newest, once: see CompactedLedger.
    void CompactFinishedMonths();
    HoursRecord& HoursOn(const CalendarDay& day);
    void EndRow();
    bool Write(RecordPlace& place, const CalendarDay& day, const std::string& content,
               std::uint64_t& sequence, std::size_t least);

    std::filesystem::path folder_;
    bool closedFolders_ = false;
    PeriodBook* book_;
    std::function<void(const std::filesystem::path&)> syncToDisk_;
    std::optional<RowRecord> row_;  // the current connection on its day
    std::vector<RowRecord> ended_;  // ended connections the system refused to store
    std::map<CalendarDay, HoursRecord> hours_;
    int secondsHeld_ = 0;
    std::pair<int, int> monthKey_{0, 0};
    LedgerMonth month_;
    std::filesystem::path lastFile_;
    std::optional<std::string> problem_;
    bool problemTold_ = false;
};

}  // namespace kestrova
