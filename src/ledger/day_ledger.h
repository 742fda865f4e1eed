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
// most the ten seconds held back; the month file stays the record.
// Threads: tick thread, under the window lock.
class DayLedger : public UsageSink {
public:
    static constexpr int kSecondsHeldBack = 10;

    // `book` (may be null) is told every second at once; `syncToDisk` makes a file durable
    // when a connection ends.
    DayLedger(const ProgramFolders& folders, PeriodBook* book,
              std::function<void(const std::filesystem::path&)> syncToDisk);

    void Used(const Usage& usage) override;
    void ConnectionEnded() override;
    // Stores what is held back; kept in memory when the system refuses, and tried again.
    void Store();
    // Why the last store failed; nothing while the ledger is written.
    const std::optional<std::string>& Problem() const { return problem_; }

private:
    std::filesystem::path FileOf(const CalendarDay& day) const;

    std::filesystem::path folder_;
    bool closedFolders_ = false;
    PeriodBook* book_;
    std::function<void(const std::filesystem::path&)> syncToDisk_;
    // The connection's row on its day; `pending_` holds its use since the last stored line.
    std::optional<LedgerRow> row_;
    LedgerRow pending_;
    bool hasPending_ = false;
    std::vector<LedgerRow> unsaved_;  // lines the system refused, tried again at each store
    std::filesystem::path lastFile_;
    std::optional<std::string> problem_;
};

}  // namespace kestrova
