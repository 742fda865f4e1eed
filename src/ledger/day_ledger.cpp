#include "ledger/day_ledger.h"

#include <algorithm>

#include "base/thread_check.h"
#include "base/words.h"
#include "base/write_failure.h"
#include "ledger/calendar.h"
#include "ledger/ledger_problems.h"
#include "ledger/period_book.h"

namespace kestrova {

DayLedger::DayLedger(const ProgramFolders& folders, PeriodBook* book,
                     std::function<void(const std::filesystem::path&)> syncToDisk)
    : folder_(LedgerFolderFor(folders)),
      closedFolders_(folders.installed),
      book_(book),
      syncToDisk_(std::move(syncToDisk)) {}

std::filesystem::path DayLedger::FileOf(const CalendarDay& day) const {
    return LedgerFileFor(folder_, day.year, day.month);
}

void DayLedger::Used(const Usage& usage) {
    KESTROVA_UNDER_METER_LOCK("DayLedger");
    const CalendarDay day = DayOf(usage.at);
    const int time = (usage.at.hour * 60 + usage.at.minute) * 60 + usage.at.second;
    // A charge alone belongs to the connection's row as it stands, also after midnight.
    const bool charge = usage.seconds == 0;
    if (row_ && !charge && (row_->date != day || row_->link != usage.link)) {
        // Midnight (or the clock set to another day): the row ends, the next day's begins.
        Store();
        row_.reset();
    }
    if (!row_) row_ = LedgerRow{day, time, time, usage.link};
    if (!charge && time > row_->end) row_->end = time;
    // Before this second is held back: a new period reads the ledger, stored up to here.
    if (book_ != nullptr)
        book_->Add(row_->date, usage.seconds, usage.bytesIn, usage.bytesOut, usage.money);
    if (!hasPending_) {
        pending_ = *row_;
        pending_.seconds = 0;
        pending_.bytesIn = pending_.bytesOut = 0;
        pending_.money = 0;
        hasPending_ = true;
    }
    pending_.end = row_->end;
    pending_.seconds += usage.seconds;
    pending_.bytesIn += usage.bytesIn;
    pending_.bytesOut += usage.bytesOut;
    pending_.money += usage.money;
    if (pending_.seconds >= kSecondsHeldBack) Store();
}

void DayLedger::ConnectionEnded() {
    KESTROVA_UNDER_METER_LOCK("DayLedger");
    Store();
    row_.reset();
    if (syncToDisk_ && !lastFile_.empty()) syncToDisk_(lastFile_);
}

void DayLedger::Hold(const LedgerRow& line) {
    for (LedgerRow& held : unsaved_) {
        if (held.date != line.date || held.start != line.start || held.link != line.link) continue;
        held.end = std::max(held.end, line.end);
        held.seconds += line.seconds;
        held.bytesIn = SaturatingSum(held.bytesIn, line.bytesIn);
        held.bytesOut = SaturatingSum(held.bytesOut, line.bytesOut);
        held.money += line.money;
        return;
    }
    unsaved_.push_back(line);
}

void DayLedger::Store() {
    KESTROVA_UNDER_METER_LOCK("DayLedger");
    if (hasPending_) Hold(pending_);
    hasPending_ = false;
    if (unsaved_.empty()) return;
    std::size_t stored = 0;
    for (; stored < unsaved_.size(); ++stored) {
        const std::filesystem::path file = FileOf(unsaved_[stored].date);
        const std::string line = LedgerLine(unsaved_[stored]);
        std::string refused;
        bool appended = AppendLedgerLine(file, line, &refused);
        if (!appended && refused.empty()) {
            // The first line ever, or the folder was removed: made, and tried once more.
            std::error_code error;
            CreateFolders(folder_, closedFolders_, error);
            appended = AppendLedgerLine(file, line, &refused);
        }
        if (!appended) {
            problem_ =
                Filled(Word("Ledger", "Не удаётся записать журнал расходов %1: %2."),
                       {file.string(), refused.empty() ? WriteFailureReason(file) : refused});
            break;
        }
        lastFile_ = file;
    }
    unsaved_.erase(unsaved_.begin(), unsaved_.begin() + static_cast<std::ptrdiff_t>(stored));
    if (unsaved_.empty()) {
        problem_.reset();
        problemTold_ = false;  // a later failure is told again
    }
}

std::vector<std::string> DayLedger::TakeMessages() {
    std::vector<std::string> messages;
    if (problem_ && !problemTold_) {
        problemTold_ = true;
        messages.push_back(*problem_ + Word("Ledger",
                                            " Расходы хранятся в памяти и будут записаны, когда "
                                            "это станет возможно."));
    }
    for (LedgerProblem& problem : TakeLedgerProblems())
        messages.push_back(std::move(problem.message));
    return messages;
}

bool DayLedger::HasMessages() const {
    return (problem_ && !problemTold_) || HasLedgerProblems();
}

std::optional<std::string> DayLedger::UnstoredMessage() const {
    if (unsaved_.empty() && !hasPending_) return std::nullopt;
    std::string text = problem_.value_or(Word("Ledger", "Не удаётся записать журнал расходов.")) +
                       Word("Ledger",
                            "\nНе записано в журнал расходов (строки можно дописать в файлы "
                            "журнала вручную):\n");
    for (const LedgerRow& line : unsaved_) text += LedgerLine(line);
    if (hasPending_) text += LedgerLine(pending_);
    return text;
}

}  // namespace kestrova
