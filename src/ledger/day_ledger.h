#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/program_folders.h"
#include "ledger/ledger_file.h"
#include "meter/usage_sink.h"

namespace kestrova {

class PeriodBook;

// Writes what the meter counts into the ledger: the current connection's row on its day,
// stored every ten counted seconds as one appended line, at midnight (where the row ends and
// the next day's begins), and when the connection ends or the program closes. A kill loses at
// most the ten seconds held back; the month file stays the record. A refused write keeps the
// lines in memory, merged into their rows, until the ledger can be written again.
//
// Threads: the tick thread (Used, ConnectionEnded, StoreHeldBack, HasMessages) and the window
// thread (Store through the period book, TakeMessages, UnstoredMessage after the tick stopped),
// never both at once: each holds the meter lock (base/meter_lock.h).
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
    // Why the last store failed; nothing while the ledger is written.
    const std::optional<std::string>& Problem() const { return problem_; }
    // At exit, after the last Store(): the lines that could not be written, named for the
    // user; nothing when everything is in the files.
    std::optional<std::string> UnstoredMessage() const;

private:
    std::filesystem::path FileOf(const CalendarDay& day) const;
    void Hold(const LedgerRow& line);

    std::filesystem::path folder_;
    bool closedFolders_ = false;
    PeriodBook* book_;
    std::function<void(const std::filesystem::path&)> syncToDisk_;
    // The connection's row on its day; `pending_` holds its use since the last stored line.
    std::optional<LedgerRow> row_;
    LedgerRow pending_;
    bool hasPending_ = false;
    // Lines the system refused, tried again at each store: one per row at most, a refused
    // line added to the one of its row, so a long failure holds no more than its rows.
    std::vector<LedgerRow> unsaved_;
    std::filesystem::path lastFile_;
    std::optional<std::string> problem_;
    bool problemTold_ = false;
};

}  // namespace kestrova
