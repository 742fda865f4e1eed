/*
 * Records metered usage as ledger rows per connection and day, and as hour-by-hour totals per day,
 * in month files. Each Used call adds to the current row and to the day's hours, passes the same
 * amounts to the period book, and calls Store after enough seconds build up. EndRow keeps a
 * finished row with unstored figures in ended_ until Store writes it. Store writes numbered
 * records and keeps any failure in problem_, and TakeMessages reports that failure once. month_
 * caches one month file, and Store keeps it current with what it writes. Start-up clears
 * temporaries, converts files in the earlier form, then compacts finished months.
 */
#include "ledger/day_ledger.h"

#include <algorithm>
#include <cstdio>

#include "base/atomic_file.h"
#include "base/regular_file.h"
#include "base/thread_check.h"
#include "base/words.h"
#include "base/write_failure.h"
#include "ledger/calendar.h"
#include "ledger/ledger_problems.h"
#include "ledger/period_book.h"

namespace kestrova {

namespace {

// Only the fields that usage changes are compared; day, start and link fix which record a row is.
bool SameFigures(const LedgerRow& a, const LedgerRow& b) {
    return a.end == b.end && a.seconds == b.seconds && a.bytesIn == b.bytesIn &&
           a.bytesOut == b.bytesOut && a.money == b.money;
}

bool SameHours(const DayHours& a, const DayHours& b) {
    for (std::size_t h = 0; h < a.size(); ++h)
        if (a[h].seconds != b[h].seconds || a[h].bytesIn != b[h].bytesIn ||
            a[h].bytesOut != b[h].bytesOut || a[h].money != b[h].money)
            return false;
    return true;
}

// Each field is clamped at zero, so stored figures larger than the total give 0 rather than a
// negative or wrapped value.
LedgerRow RowBeyond(const LedgerRow& total, const LedgerRow& stored) {
    LedgerRow rest = total;
    rest.seconds = std::max<std::int64_t>(0, total.seconds - stored.seconds);
    rest.bytesIn = total.bytesIn - std::min(total.bytesIn, stored.bytesIn);
    rest.bytesOut = total.bytesOut - std::min(total.bytesOut, stored.bytesOut);
    rest.money = std::max(0.0, total.money - stored.money);
    return rest;
}

std::string RowContent(const LedgerRow& row) {
    std::string line = LedgerLine(row);
    // Drops LedgerLine's last character to form the record's content.
    line.pop_back();
    return line;
}

bool IsMonthFileName(std::string_view name) {
    // Only the length and the ".txt" ending are checked, as in "2026-12.txt".
    return name.size() == 11 && name.substr(7) == ".txt";
}

constexpr std::string_view kCompactedName = "compacted";

}  // namespace

DayLedger::DayLedger(const ProgramFolders& folders, PeriodBook* book,
                     std::function<void(const std::filesystem::path&)> syncToDisk)
    : folder_(LedgerFolderFor(folders)),
      closedFolders_(folders.installed),
      book_(book),
      syncToDisk_(std::move(syncToDisk)) {
    RemoveLeftoverTemporaries(folder_, [](std::string_view name) {
        return IsMonthFileName(name) || name == kCompactedName;
    });
    // Converted before compacting, because compaction stops at a file still in the earlier form.
    for (const auto& [year, month] : LedgerMonths(folder_)) {
        const std::filesystem::path file = LedgerFileFor(folder_, year, month);
        if (InEarlierForm(file))
            ConvertEarlierForm(file, ReadLedgerMonth(file, LedgerRecords::kLeftOut));
    }
    CompactFinishedMonths();
}

void DayLedger::CompactFinishedMonths() {
    const std::vector<std::pair<int, int>> months = LedgerMonths(folder_);
    // The newest month is never compacted, so fewer than two months leaves nothing to do.
    if (months.size() < 2) return;
    const std::filesystem::path marker = folder_ / kCompactedName;
    const RegularFileText stored = ReadRegularFile(marker);
    // The marker's first 7 characters are the last compacted YYYY-MM. Zero padding lets string
    // order match date order: "2026-03" <= "2026-11".
    const std::string through = stored.text.substr(0, std::min<std::size_t>(stored.text.size(), 7));
    std::string done;
    for (std::size_t i = 0; i + 1 < months.size(); ++i) {
        const auto [year, month] = months[i];
        char name[16];
        std::snprintf(name, sizeof name, "%04d-%02d", year, month);
        if (!through.empty() && std::string_view(name) <= through) continue;
        const std::filesystem::path file = LedgerFileFor(folder_, year, month);
        // A file that cannot be read now is left for a later start, and so is every month after.
        const RegularFileText text = ReadRegularFile(file);
        if (text.problem || text.missing) break;
        const LedgerMonth read = ReadLedgerMonth(file, LedgerRecords::kLeftOut);
        // A failed write returns a reason and stops the loop, so the marker never moves past a
        // month that was not compacted.
        if (read.earlierForm || WriteFileAtomically(file, CompactedLedger(file, read))) break;
        done = name;
    }
    // Kept after the files: a kill between the two compacts a month again, which changes nothing.
    if (!done.empty()) WriteFileAtomically(marker, done + "\n");
}

void DayLedger::ConvertEarlierForm(const std::filesystem::path& file, const LedgerMonth& month) {
    // WriteFileAtomically returns a reason only on failure; the problem is keyed by the path plus
    // "conversion".
    if (const auto refused = WriteFileAtomically(file, ConvertedLedger(file, month)))
        NoteLedgerProblem(file.string() + "\nconversion",
                          {Word("Ledger", "Не удаётся перевести журнал расходов в новый вид: ") +
                               file.string() + ": " + *refused + ". " +
                               Word("Ledger", "Файл оставлен как есть и читается по-прежнему."),
                           false});
}

std::filesystem::path DayLedger::FileOf(const CalendarDay& day) const {
    return LedgerFileFor(folder_, day.year, day.month);
}

const LedgerMonth& DayLedger::MonthOf(const CalendarDay& day) {
    const std::pair<int, int> key{day.year, day.month};
    // Only one month is cached, so switching months reads the file again.
    if (monthKey_ != key) {
        monthKey_ = key;
        month_ = ReadLedgerMonth(FileOf(day));
        if (month_.earlierForm) {
            ConvertEarlierForm(FileOf(day), month_);
            // Read again after conversion, so the cache reflects the file as it now stands.
            month_ = ReadLedgerMonth(FileOf(day));
        }
    }
    return month_;
}

DayLedger::HoursRecord& DayLedger::HoursOn(const CalendarDay& day) {
    // A day's hours are looked up once; later calls reuse the record in hours_.
    const auto found = hours_.find(day);
    if (found != hours_.end()) return found->second;
    HoursRecord& record = hours_[day];
    const LedgerMonth& month = MonthOf(day);
    // Goes on from what an earlier run stored that day, so that nothing counts twice.
    if (const auto stored = month.hourRecords.find(day); stored != month.hourRecords.end()) {
        record.sequence = stored->second.first;
        record.total = record.stored = stored->second.second;
    }
    return record;
}

void DayLedger::Used(const Usage& usage) {
    KESTROVA_UNDER_METER_LOCK("DayLedger");
    const CalendarDay day = DayOf(usage.at);
    // Seconds since midnight: 13:05:07 gives 47107.
    const int time = (usage.at.hour * 60 + usage.at.minute) * 60 + usage.at.second;
    // A charge alone belongs to the connection's row as it stands, also after midnight.
    const bool charge = usage.seconds == 0;
    // Only usage with seconds starts a new row; a charge never ends one.
    if (row_ && !charge && (row_->total.date != day || row_->total.link != usage.link)) {
        // Midnight (or the clock set to another day): the row ends, the next day's begins.
        EndRow();
    }
    if (!row_) {
        RowRecord record;
        record.total = LedgerRow{day, time, time, usage.link};
        const LedgerMonth& month = MonthOf(day);
        // A row stored earlier under the same day, start and link is continued with its sequence
        // and figures.
        const auto stored = month.rowRecords.find({day, time, usage.link});
        if (stored != month.rowRecords.end()) {
            record.sequence = stored->second.first;
            record.total = stored->second.second;
        }
        record.stored = record.total;
        row_ = std::move(record);
    }
    LedgerRow& row = row_->total;
    // The end only moves forward, and a charge never moves it.
    if (!charge && time > row.end) row.end = time;
    // A charge goes to the hour of the row's end, at most 23: an end of 3700 s gives hour 1.
    const int hour = charge ? std::min(row.end / 3600, 23) : usage.at.hour;
    // Before this second is added: a new period reads the ledger and what is held back so far.
    if (book_ != nullptr)
        book_->Add(row.date, hour, usage.seconds, usage.bytesIn, usage.bytesOut, usage.money);
    row.seconds += usage.seconds;
    // Byte totals saturate rather than wrap.
    row.bytesIn = SaturatingSum(row.bytesIn, usage.bytesIn);
    row.bytesOut = SaturatingSum(row.bytesOut, usage.bytesOut);
    row.money += usage.money;
    AddHour(HoursOn(row.date).total[static_cast<std::size_t>(hour)],
            {usage.seconds, usage.bytesIn, usage.bytesOut, usage.money});
    secondsHeld_ += usage.seconds;
    // Writes are batched: Store runs once kSecondsHeldBack seconds of usage are held.
    if (secondsHeld_ >= kSecondsHeldBack) Store();
}

void DayLedger::EndRow() {
    Store();
    // A row whose figures are already stored is dropped; any other waits in ended_ for Store.
    if (row_ && !SameFigures(row_->total, row_->stored)) ended_.push_back(std::move(*row_));
    row_.reset();
}

void DayLedger::ConnectionEnded() {
    KESTROVA_UNDER_METER_LOCK("DayLedger");
    EndRow();
    // Syncs only the file written last, and only when one was written.
    if (syncToDisk_ && !lastFile_.empty()) syncToDisk_(lastFile_);
}

bool DayLedger::Write(RecordPlace& place, const CalendarDay& day, const std::string& content,
                      std::uint64_t& sequence, std::size_t least) {
    const std::filesystem::path file = FileOf(day);
    std::string refused;
    // The record takes number sequence + 1; sequence goes up only once the write succeeds.
    bool written = WriteLedgerRecord(place, file, content, sequence + 1, least, &refused);
    if (!written && refused.empty()) {
        // The first record ever, or the folder was removed: made, and tried once more.
        std::error_code error;
        CreateFolders(folder_, closedFolders_, error);
        written = WriteLedgerRecord(place, file, content, sequence + 1, least, &refused);
    }
    if (!written) {
        // Keeps the first failure of this Store pass; the reset at the top clears it for the next
        // pass.
        if (!problem_)
            problem_ =
                Filled(Word("Ledger", "Не удаётся записать журнал расходов %1: %2."),
                       {file.string(), refused.empty() ? WriteFailureReason(file) : refused});
        return false;
    }
    ++sequence;
    lastFile_ = file;
    return true;
}

void DayLedger::Store() {
    KESTROVA_UNDER_METER_LOCK("DayLedger");
    secondsHeld_ = 0;
    problem_.reset();
    const auto storeRow = [this](RowRecord& record) {
        // Unchanged records count as stored, so erase_if drops them.
        if (SameFigures(record.total, record.stored)) return true;
        if (!Write(record.place, record.total.date, RowContent(record.total), record.sequence, 0))
            return false;
        record.stored = record.total;
        // The next run of this key (the clock set back) goes on from here.
        if (monthKey_ == std::make_pair(record.total.date.year, record.total.date.month))
            month_.rowRecords[{record.total.date, record.total.start, record.total.link}] = {
                record.sequence, record.total};
        return true;
    };
    // Rows that fail stay in ended_ for the next Store.
    std::erase_if(ended_, storeRow);
    // The open row stays in row_ even when its write fails.
    if (row_) storeRow(*row_);
    for (auto it = hours_.begin(); it != hours_.end();) {
        HoursRecord& record = it->second;
        if (!SameHours(record.total, record.stored) &&
            Write(record.place, it->first, HoursContent(it->first, record.total), record.sequence,
                  kHoursSlot)) {
            record.stored = record.total;
            if (monthKey_ == std::make_pair(it->first.year, it->first.month))
                month_.hourRecords[it->first] = {record.sequence, record.total};
        }
        // A day gone by whose hours are stored is not written again.
        const bool done =
            SameHours(record.total, record.stored) && (!row_ || row_->total.date != it->first);
        it = done ? hours_.erase(it) : std::next(it);
    }
    // With no failure this pass, the next failure is reported again.
    if (!problem_) problemTold_ = false;  // a later failure is told again
}

HeldBackUse DayLedger::HeldBack() const {
    KESTROVA_UNDER_METER_LOCK("DayLedger");
    HeldBackUse held;
    for (const RowRecord& record : ended_)
        held.rows.push_back(RowBeyond(record.total, record.stored));
    if (row_ && !SameFigures(row_->total, row_->stored))
        held.rows.push_back(RowBeyond(row_->total, row_->stored));
    for (const auto& [day, record] : hours_)
        if (!SameHours(record.total, record.stored))
            held.hours[day] = HoursBeyond(record.total, record.stored);
    return held;
}

std::vector<std::string> DayLedger::TakeMessages() {
    std::vector<std::string> messages;
    // Reported once, until a Store pass with no failure resets problemTold_.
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
    const HeldBackUse held = HeldBack();
    if (held.rows.empty() && held.hours.empty()) return std::nullopt;
    // With figures held back but no recorded failure, a general message stands in its place.
    std::string text = problem_.value_or(Word("Ledger", "Не удаётся записать журнал расходов.")) +
                       Word("Ledger",
                            "\nНе записано в журнал расходов (строки можно дописать в файлы "
                            "журнала вручную):\n");
    for (const LedgerRow& line : held.rows) text += LedgerLine(line);
    for (const auto& [day, hours] : held.hours) text += HoursContent(day, hours) + '\n';
    return text;
}

}  // namespace kestrova
