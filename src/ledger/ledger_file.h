#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/period_figures.h"
#include "base/program_folders.h"
#include "ledger/ledger_record.h"

namespace kestrova {

// One connection on one day, or a part of it: a connection across midnight has a row on each
// day. Times are seconds of the day of the first and the last counted second.
struct LedgerRow {
    CalendarDay date;
    int start = 0, end = 0;
    std::string link;
    std::int64_t seconds = 0;
    std::uint64_t bytesIn = 0, bytesOut = 0;
    double money = 0;
};

// The ledger: a folder "ledger" beside "stats", a file per calendar month ("2026-12.txt"). Its
// first line is kLedgerHeader; then a record per connection and day and one per day for its
// hours, each in two slots rewritten in place (ledger_record.h), so the file grows with the
// connections and days, not with the time online. A connection's record holds its totals:
//   2026-12-31 23:59:10 23:59:59 ppp0 50 10240 2048 0.5 #7:0c1f2e3d
// (day, start, last second, link, seconds, bytes in, bytes out, money with a point, as many
// digits as read back exactly); the day's hours record "2026-12-31 hours 23=50/10240/2048/0.5".
// A line without a seal adds to its record: lines the program could not store, added by hand,
// and every line of a file in the earlier form (no header), where each line added a
// connection's last ten seconds and its hours are taken from the lines' last seconds.
std::filesystem::path LedgerFolderFor(const ProgramFolders& folders);
std::filesystem::path LedgerFileFor(const std::filesystem::path& folder, int year, int month);

// A connection's content, or a line that adds to its record.
std::string LedgerLine(const LedgerRow& row);
std::optional<LedgerRow> ParseLedgerLine(std::string_view line);

// What a month file holds.
struct LedgerMonth {
    // One row per connection and day (records and additions together) in the order they began.
    std::vector<LedgerRow> rows;
    // Each day's hours, summed over its connections; they add up to its rows.
    std::map<CalendarDay, DayHours> hours;
    // The records alone, with their sequence, for the writer that goes on with them.
    std::map<std::tuple<CalendarDay, int, std::string>, std::pair<std::uint64_t, LedgerRow>>
        rowRecords;
    std::map<CalendarDay, std::pair<std::uint64_t, DayHours>> hourRecords;
    bool earlierForm = false;  // no header: a file of additions, to be converted
    bool missing = false;
};

// The file's records and additions. A missing file has none. A file that is not a regular file
// or cannot be read has none either, and lines with impossible numbers (nan, inf, a minus, a
// time like -1:00:00) are passed over: both are told once through ledger_problems.h; a slot
// cut short by a power cut, or a line by a kill, is passed over silently. Byte sums saturate.
// Only reads: making figures never writes.
// kLeftOut leaves `rowRecords` empty: only the writer goes on with the records, and a month
// read for its figures need not sort its thousands of them. kHoursAlone reads the days' hours
// and passes the connections' records over unread (`rows` stays empty), for a day shown by its
// hours; a file in the earlier form is read whole, its hours being its lines.
enum class LedgerRecords { kKept, kLeftOut, kHoursAlone };
LedgerMonth ReadLedgerMonth(const std::filesystem::path& file,
                            LedgerRecords records = LedgerRecords::kKept);
std::vector<LedgerRow> ReadLedgerFile(const std::filesystem::path& file);

// The earliest day the file holds a record or a line of, without reading their figures: what
// the billing periods need to know of the ledger's first month, read at every start.
std::optional<CalendarDay> EarliestLedgerDay(const std::filesystem::path& file);

// Whether the file is in the earlier form, from its first bytes alone (a start with years of
// ledger reads no more). A file that cannot be read is told as ReadLedgerMonth tells it.
bool InEarlierForm(const std::filesystem::path& file);

// The month file in this form with the same rows and hours, its unreadable lines kept as they
// were; what a file in the earlier form is replaced with, in one atomic write.
std::string ConvertedLedger(const std::filesystem::path& file, const LedgerMonth& month);

// A month file no longer written, compacted: each record once, in one slot of its own length
// (the second slot and every superseded one dropped), sealed lines that cannot be read kept as
// they were. Read as before: a reader takes a record's one valid slot; a writer that goes on
// with a record appends two new slots.
std::string CompactedLedger(const std::filesystem::path& file, const LedgerMonth& month);

// What the ledger holds in memory beyond its files: whoever makes figures adds it to what it
// reads, so that reading never has to write.
struct HeldBackUse {
    std::vector<LedgerRow> rows;            // what each connection's record lacks
    std::map<CalendarDay, DayHours> hours;  // what each day's hours record lacks
};

// Where a record's two slots lie, for the writer that rewrites them.
struct RecordPlace {
    std::filesystem::path file;
    std::uint64_t device = 0, inode = 0;
    long long offset[2] = {-1, -1};
    std::size_t length = 0;
    int next = 0;  // the slot written next
};

// Writes a record's content with `sequence`: in place, in the slot not written last, or, for
// the first write, content that outgrew its slots, or a file replaced meanwhile, as two new
// slots at the file's end (a new file begins with the header). False when the system refused;
// `problem` then says why where it is not a failed write (the path is not a regular file).
bool WriteLedgerRecord(RecordPlace& place, const std::filesystem::path& file,
                       const std::string& content, std::uint64_t sequence, std::size_t least,
                       std::string* problem = nullptr);

// Appends one line; a last line left unfinished by a kill is ended first, so it spoils nothing
// after it. False when the system refused; `problem` then says why where it is not a failed
// write (the path is not a regular file), and is left alone otherwise.
bool AppendLedgerLine(const std::filesystem::path& file, const std::string& line,
                      std::string* problem = nullptr);

// The calendar months that have a ledger file, earliest first, as (year, month).
std::vector<std::pair<int, int>> LedgerMonths(const std::filesystem::path& folder);

}  // namespace kestrova
