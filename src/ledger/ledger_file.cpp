/*
 * Reads and writes the ledger's month files: it formats and parses connection lines, and folds a
 * file's sealed records and unsealed lines into one row per connection-day plus each day's hours.
 * ReadLedgerMonth is the reader the rest builds on. EarliestLedgerDay and InEarlierForm call it
 * only to report a file they cannot read, and ConvertedLedger and CompactedLedger take its
 * LedgerMonth and read the file again to keep lines that cannot be parsed. WriteLedgerRecord keeps
 * a RecordPlace across calls: the first write appends two slots, later writes alternate between
 * them, and a changed file or a record too long for its slots makes it append again.
 */
#include "ledger/ledger_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "base/regular_file.h"
#include "base/words.h"
#include "ledger/calendar.h"
#include "ledger/ledger_problems.h"
#include "ledger/ledger_record.h"

namespace kestrova {

namespace {

// Seconds of the day as two-digit hours, minutes and seconds: 86350 gives 23 * 3600 + 59 * 60 +
// 10, so "23:59:10".
std::string TimeOfDay(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

// The inverse of TimeOfDay: exactly eight characters with colons at positions 2 and 5, each pair
// two digits, in range; "23:59:10" gives (23 * 60 + 59) * 60 + 10 = 86350.
std::optional<int> ParseTimeOfDay(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        // Two digits each: a minus or a space is no time.
        const char tens = text[static_cast<std::size_t>(i) * 3];
        const char ones = text[static_cast<std::size_t>(i) * 3 + 1];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return std::nullopt;
        parts[i] = (tens - '0') * 10 + (ones - '0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return (parts[0] * 60 + parts[1]) * 60 + parts[2];
}

// Succeeds only when the whole non-empty text is one number of type T; from_chars rejects a
// leading plus, a minus for unsigned T, and a value out of range, so these lines count as bad
// rather than wrapping.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The eight fields of a connection line: day, start, last second, link, seconds, bytes in, bytes
// out, money.
constexpr std::size_t kLedgerLineFields = 8;

// A line's fields, split at each space (a space at the end ends the last field), into a fixed
// array: no allocation for each of a month's thousands of lines. `count` goes one beyond the
// fields a line of the ledger has, to tell a line with more.
struct Fields {
    // Stops once count reaches nine, so a long line costs no more than nine fields. Two spaces in
    // a row give an empty field, and "a b " gives count 2, because the trailing space ends "b" and
    // leaves nothing.
    explicit Fields(std::string_view line) {
        while (!line.empty() && count <= kLedgerLineFields) {
            const std::size_t space = line.find(' ');
            if (count < kLedgerLineFields) field[count] = line.substr(0, space);
            ++count;
            if (space == std::string_view::npos) break;
            line.remove_prefix(space + 1);
        }
    }
    // Exactly eight fields: fewer means cut short, and nine means more than a ledger line holds.
    bool Whole() const { return count == kLedgerLineFields; }
    std::string_view field[kLedgerLineFields];
    std::size_t count = 0;
};

}  // namespace

std::filesystem::path LedgerFolderFor(const ProgramFolders& folders) {
    return folders.data / "ledger";
}

// A four-digit year and a two-digit month, both zero-padded, so names sort by month and
// LedgerMonths can check their length of eleven.
std::filesystem::path LedgerFileFor(const std::filesystem::path& folder, int year, int month) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%02d.txt", year, month);
    return folder / name;
}

// An empty link is written as "-" so the line keeps eight fields. The trailing newline suits
// AppendLedgerLine, and callers that seal the content pop it.
std::string LedgerLine(const LedgerRow& row) {
    return IsoDate(row.date) + ' ' + TimeOfDay(row.start) + ' ' + TimeOfDay(row.end) + ' ' +
           (row.link.empty() ? "-" : row.link) + ' ' + std::to_string(row.seconds) + ' ' +
           std::to_string(row.bytesIn) + ' ' + std::to_string(row.bytesOut) + ' ' +
           LedgerMoney(row.money) + '\n';
}

// Rejects any field that is out of range: a time that is not a real time of day, seconds outside 0
// to 86400, unparsable byte counts or money. An empty link field, from two spaces in a row, is no
// line; "-" reads back as an empty link.
std::optional<LedgerRow> ParseLedgerLine(std::string_view line) {
    const Fields fields(line);
    if (!fields.Whole()) return std::nullopt;
    const std::string_view* f = fields.field;
    LedgerRow row;
    const auto date = ParseIsoDate(f[0]);
    const auto start = ParseTimeOfDay(f[1]), end = ParseTimeOfDay(f[2]);
    if (!date || !start || !end || f[3].empty()) return std::nullopt;
    row.date = *date;
    row.start = *start;
    row.end = *end;
    row.link = f[3] == "-" ? std::string() : std::string(f[3]);
    if (!ParseWhole(f[4], row.seconds) || row.seconds < 0 || row.seconds > 86400 ||
        !ParseWhole(f[5], row.bytesIn) || !ParseWhole(f[6], row.bytesOut))
        return std::nullopt;
    const auto money = ParseLedgerMoney(f[7]);
    if (!money) return std::nullopt;
    row.money = *money;
    return row;
}

namespace {

using RowKey = std::tuple<CalendarDay, int, std::string>;

// What ties a connection's lines on one day together: day, start and link. Its end and figures
// change from line to line.
RowKey KeyOf(const LedgerRow& row) {
    return {row.date, row.start, row.link};
}

// Packs day and start into one number, which is distinct while month < 16, day < 32 and start <
// 86400. It then mixes in the link's hash, multiplied by a constant, with XOR.
struct RowKeyHash {
    std::size_t operator()(const RowKey& key) const {
        const auto& [date, start, link] = key;
        const std::size_t place =
            ((static_cast<std::size_t>(date.year) * 16 + static_cast<std::size_t>(date.month)) *
                 32 +
             static_cast<std::size_t>(date.day)) *
                86400 +
            static_cast<std::size_t>(start);
        return place ^ (std::hash<std::string>{}(link)*0x9e3779b97f4a7c15u);
    }
};

// Keeps the key fields of `sum`, moves its end to the later last second and adds the figures; byte
// counts saturate rather than wrap.
void AddRow(LedgerRow& sum, const LedgerRow& more) {
    sum.end = std::max(sum.end, more.end);
    sum.seconds += more.seconds;
    sum.bytesIn = SaturatingSum(sum.bytesIn, more.bytesIn);
    sum.bytesOut = SaturatingSum(sum.bytesOut, more.bytesOut);
    sum.money += more.money;
}

// An hours record has " hours" right after the ten characters of its date, which no connection
// line has, because a connection line has a time there.
bool IsHoursLine(std::string_view content) {
    return content.size() >= 16 && content.substr(10, 6) == " hours";
}

// A line of the earlier form counts in the hour of its last second.
HourFigures HourOfLine(const LedgerRow& row) {
    // All of a line's figures go to a single hour; the caller picks it from the line's last second
    // (end 86350 / 3600 = hour 23).
    return {row.seconds, row.bytesIn, row.bytesOut, row.money};
}

}  // namespace

LedgerMonth ReadLedgerMonth(const std::filesystem::path& file, LedgerRecords records) {
    LedgerMonth month;
    const RegularFileText read = ReadRegularFile(file);
    // A missing file is no problem: an empty month, flagged `missing`.
    if (read.missing) {
        month.missing = true;
        return month;
    }
    // Reported under the file's own key with "\nfile", so a second read of the same file tells
    // nothing new; the month is empty and `earlierForm` stays false.
    if (read.problem) {
        NoteLedgerProblem(file.string() + "\nfile",
                          {Filled(Word("Ledger",
                                       "Не удаётся прочитать журнал расходов %1: %2. "
                                       "Расходы из него не учтены."),
                                  {file.string(), *read.problem}),
                           true});
        return month;
    }
    const std::string& all = read.text;
    std::size_t begin = 0;
    // Only a non-empty file without the header line is in the earlier form; an empty file reads as
    // the current form.
    month.earlierForm = !all.empty();
    if (all.compare(0, kLedgerHeader.size() + 1, std::string(kLedgerHeader) + '\n') == 0) {
        month.earlierForm = false;
        begin = kLedgerHeader.size() + 1;
    }
    std::size_t bad = 0;
    // Each connection-day once, in the order it began: its record's newest slot and what lines
    // without a seal add to it. Hashed, not sorted: a month holds thousands.
    struct Connection {
        LedgerRow first;
        bool sealed = false;
        std::pair<std::uint64_t, LedgerRow> record;
        std::optional<LedgerRow> added;
    };
    // `connections` keeps the order in which each key first appears in the file; `index` maps a
    // key to its position there.
    std::vector<Connection> connections;
    std::unordered_map<RowKey, std::size_t, RowKeyHash> index;
    // A compacted record takes some 90 bytes, one in two slots some 250.
    connections.reserve(all.size() / 80);
    index.reserve(all.size() / 80);
    std::map<CalendarDay, DayHours> addedHours;
    // Only whole lines: the last one may still be being written.
    const char* const text = all.data();
    // The loop needs a newline to end each line, so a last line without one (still being written,
    // or cut by a kill) is never read.
    for (std::size_t end; begin < all.size(); begin = end + 1) {
        const void* newline = std::memchr(text + begin, '\n', all.size() - begin);
        if (newline == nullptr) break;
        end = static_cast<std::size_t>(static_cast<const char*>(newline) - text);
        const std::string_view line(text + begin, end - begin);
        if (line.empty()) continue;
        // With kHoursAlone a connection line is passed over before its seal is checked. In the
        // earlier form every line must be read, because the hours come from the connection lines.
        if (records == LedgerRecords::kHoursAlone && !month.earlierForm && !IsHoursLine(line))
            continue;
        Slot slot;
        const SlotCheck check = month.earlierForm ? SlotCheck::kUnsealed : ReadSlot(line, slot);
        // A slot cut short by a power cut is dropped silently; it never counts as bad.
        if (check == SlotCheck::kCutShort) continue;
        const std::string_view content = check == SlotCheck::kSealed ? slot.content : line;
        // Content of spaces alone is a second slot not yet written, since the writer pads it with
        // spaces; the test on the first character keeps the full scan off most lines.
        if ((content.empty() || content[0] == ' ') &&
            content.find_first_not_of(' ') == std::string_view::npos)
            continue;
        if (IsHoursLine(content)) {
            const auto hours = ParseHoursContent(content);
            if (!hours) {
                ++bad;
                continue;
            }
            // Unsealed hours lines are summed per hour. Of sealed hours slots, only the one with
            // the highest sequence counts; a new map entry starts at sequence 0.
            if (check == SlotCheck::kUnsealed) {
                DayHours& sum = addedHours[hours->first];
                for (std::size_t h = 0; h < sum.size(); ++h) AddHour(sum[h], hours->second[h]);
                continue;
            }
            auto& record = month.hourRecords[hours->first];
            if (record.first < slot.sequence) record = {slot.sequence, hours->second};
            continue;
        }
        auto row = ParseLedgerLine(content);
        if (!row) {
            // A line cut short by a kill lacks fields; a whole line that fails has bad numbers.
            if (Fields(content).Whole()) ++bad;
            continue;
        }
        const auto [found, isNew] = index.try_emplace(KeyOf(*row), connections.size());
        if (isNew) {
            Connection& connection = connections.emplace_back();
            connection.first = *row;
            // The first line seen keeps the key and its end; the figures start at zero so that
            // every total comes from the record and the additions alone.
            connection.first.seconds = 0;
            connection.first.bytesIn = connection.first.bytesOut = 0;
            connection.first.money = 0;
        }
        Connection& connection = connections[found->second];
        // Two slots of one record both hold totals, so the newest sequence replaces the older
        // instead of being added to it.
        if (check == SlotCheck::kSealed) {
            connection.sealed = true;
            if (connection.record.first < slot.sequence)
                connection.record = {slot.sequence, std::move(*row)};
            continue;
        }
        // In the earlier form each line is also the only source of the hours: its figures go to
        // the hour of its last second.
        if (month.earlierForm) AddHour(addedHours[row->date][row->end / 3600], HourOfLine(*row));
        if (connection.added)
            AddRow(*connection.added, *row);
        else
            connection.added = std::move(*row);
    }
    month.rows.reserve(connections.size());
    // Each row's figures are the record's totals plus the unsealed additions. Only kKept keeps the
    // records, with their sequence, for the writer that goes on with them.
    for (Connection& connection : connections) {
        LedgerRow& row = month.rows.emplace_back(std::move(connection.first));
        if (connection.sealed) AddRow(row, connection.record.second);
        if (connection.added) AddRow(row, *connection.added);
        if (connection.sealed && records == LedgerRecords::kKept)
            month.rowRecords.emplace_hint(month.rowRecords.end(), KeyOf(row),
                                          std::move(connection.record));
    }
    // Recorded hours first, then the unsealed hours added on top, hour by hour.
    for (const auto& [day, record] : month.hourRecords) month.hours[day] = record.second;
    for (const auto& [day, hours] : addedHours) {
        DayHours& sum = month.hours[day];
        for (std::size_t h = 0; h < sum.size(); ++h) AddHour(sum[h], hours[h]);
    }
    // Bad lines are reported once per file with their count, under the key "\nlines".
    if (bad > 0)
        NoteLedgerProblem(
            file.string() + "\nlines",
            {Filled(Word("Ledger",
                         "В журнале расходов %1 есть строки с неверными числами (%2): они "
                         "пропущены и в расходах не учтены."),
                    {file.string(), std::to_string(bad)}),
             false});
    return month;
}

std::optional<CalendarDay> EarliestLedgerDay(const std::filesystem::path& file) {
    const RegularFileText read = ReadRegularFile(file);
    if (read.problem) {
        // Called only so that the problem is reported the way every other reader reports it.
        ReadLedgerMonth(file);  // says why it cannot be read
        return std::nullopt;
    }
    const std::string& all = read.text;
    const bool earlier =
        all.compare(0, kLedgerHeader.size() + 1, std::string(kLedgerHeader) + '\n') != 0;
    std::optional<CalendarDay> first;
    std::size_t begin = earlier ? 0 : kLedgerHeader.size() + 1;
    // Hours records begin with a date too, so they count. A line's seal is checked only when its
    // date would be earlier than any found so far, which spares most of the reads.
    for (std::size_t end; (end = all.find('\n', begin)) != std::string::npos; begin = end + 1) {
        const std::string_view line = std::string_view(all).substr(begin, end - begin);
        if (line.size() < 10) continue;
        // A record's content begins the line: the seal is checked only for a day that would
        // be the earliest yet.
        const auto day = ParseIsoDate(line.substr(0, 10));
        if (!day || (first && !(*day < *first))) continue;
        Slot slot;
        const SlotCheck check = earlier ? SlotCheck::kUnsealed : ReadSlot(line, slot);
        if (check == SlotCheck::kCutShort) continue;
        const std::string_view content = check == SlotCheck::kSealed ? slot.content : line;
        if (content.size() < 10) continue;
        first = day;
    }
    return first;
}

bool InEarlierForm(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0) ::close(fd);
        // A file that cannot be opened as a regular file is passed to ReadLedgerMonth, so its
        // problem is reported the usual way.
        return ReadLedgerMonth(file).earlierForm;  // says why it cannot be read
    }
    char head[32];
    const ssize_t got = ::read(fd, head, kLedgerHeader.size() + 1);
    ::close(fd);
    // An empty file, or one that gives no bytes, counts as the current form, as in
    // ReadLedgerMonth.
    if (got <= 0) return false;
    return std::string_view(head, static_cast<std::size_t>(got)) !=
           std::string(kLedgerHeader) + '\n';
}

std::vector<LedgerRow> ReadLedgerFile(const std::filesystem::path& file) {
    return ReadLedgerMonth(file, LedgerRecords::kLeftOut).rows;
}

// Each row and each day's hours becomes a record with sequence 1. Its sealed slot is followed by a
// second slot of spaces, the same shape WriteLedgerRecord appends, so the writer can go on with it
// in place.
std::string ConvertedLedger(const std::filesystem::path& file, const LedgerMonth& month) {
    std::string text = std::string(kLedgerHeader) + '\n';
    const auto record = [&text](const std::string& content, std::size_t least) {
        const std::size_t length = SlotLengthFor(content, least);
        text += SealedSlot(content, 1, length);
        text += std::string(length - 1, ' ') + '\n';
    };
    for (const LedgerRow& row : month.rows) {
        std::string content = LedgerLine(row);
        content.pop_back();
        record(content, 0);
    }
    for (const auto& [day, hours] : month.hours) record(HoursContent(day, hours), kHoursSlot);
    // Lines that cannot be read stay as they were, for a person to mend.
    const RegularFileText read = ReadRegularFile(file);
    std::size_t begin = 0;
    for (std::size_t end; (end = read.text.find('\n', begin)) != std::string::npos;
         begin = end + 1) {
        const std::string_view line = std::string_view(read.text).substr(begin, end - begin);
        // Only whole eight-field lines that fail to parse are kept; lines cut short are dropped,
        // as the reader drops them.
        if (!ParseLedgerLine(line) && Fields(line).Whole()) text += std::string(line) + '\n';
    }
    return text;
}

// Readable unsealed lines are not copied, because their figures are already in `month.rows` and
// the hours. Copying them as well would count them twice.
std::string CompactedLedger(const std::filesystem::path& file, const LedgerMonth& month) {
    std::string text = std::string(kLedgerHeader) + '\n';
    for (const LedgerRow& row : month.rows) {
        std::string content = LedgerLine(row);
        content.pop_back();
        text += SealedSlot(content, 1, 0) + '\n';
    }
    for (const auto& [day, hours] : month.hours)
        text += SealedSlot(HoursContent(day, hours), 1, 0) + '\n';
    // Lines that cannot be read stay as they were, for a person to mend.
    const RegularFileText read = ReadRegularFile(file);
    std::size_t begin = 0;
    for (std::size_t end; (end = read.text.find('\n', begin)) != std::string::npos;
         begin = end + 1) {
        const std::string_view line = std::string_view(read.text).substr(begin, end - begin);
        Slot slot;
        const SlotCheck check = ReadSlot(line, slot);
        if (check == SlotCheck::kCutShort) continue;
        const std::string_view content = check == SlotCheck::kSealed ? slot.content : line;
        // Blank second slots and the header are dropped, and cut-short slots are skipped. A line
        // is kept whole, seal included, only when its content fails to parse.
        if (content.find_first_not_of(' ') == std::string_view::npos || content == kLedgerHeader)
            continue;
        if (IsHoursLine(content) ? !ParseHoursContent(content).has_value()
                                 : !ParseLedgerLine(content).has_value() && Fields(content).Whole())
            text += std::string(line) + '\n';
    }
    return text;
}

bool WriteLedgerRecord(RecordPlace& place, const std::filesystem::path& file,
                       const std::string& content, std::uint64_t sequence, std::size_t least,
                       std::string* problem) {
    std::string refused;
    // The record may be rewritten in place only when the path is unchanged, the slots are known,
    // and the new slot without padding fits the slot length.
    const bool fits = place.file == file && place.offset[0] >= 0 &&
                      SealedSlot(content, sequence, 0).size() <= place.length;
    if (fits) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat status {};
        // Same device and inode, and still long enough to hold both slots: otherwise the file was
        // replaced or truncated, and writing at the old offset could overwrite other records.
        if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_dev == place.device && status.st_ino == place.inode &&
            status.st_size >= place.offset[1] + static_cast<long long>(place.length)) {
            const std::string slot = SealedSlot(content, sequence, place.length);
            const ssize_t written = ::pwrite(fd, slot.data(), slot.size(),
                                             static_cast<off_t>(place.offset[place.next]));
            const bool ok = ::close(fd) == 0 && written == static_cast<ssize_t>(slot.size());
            // Alternating slots leave the previous content intact in the other slot, so a torn
            // write loses only the newest figures; the reader takes the higher sequence.
            if (ok) place.next ^= 1;
            return ok;
        }
        if (fd >= 0) ::close(fd);
        // Replaced or cut meanwhile: the record starts again at the file's end.
    }
    const int fd = OpenRegularFileToAppend(file, 0600, refused);
    if (fd < 0) {
        // Only "not a regular file" is reported through `problem`; a missing folder or a full disk
        // just returns false.
        if (problem != nullptr && refused == kNotRegularFile) *problem = refused;
        return false;
    }
    std::string text;
    off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    if (size == 0) text = std::string(kLedgerHeader) + '\n';
    // A kill between a line's bytes leaves it unfinished: the next line starts on its own.
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') text += '\n';
    // A record that outgrew its slots gets half as much again, so that it seldom moves twice.
    const std::size_t length =
        std::max(SlotLengthFor(content, least), (place.length * 3 / 2 + 15) / 16 * 16);
    // The first slot starts after the header or the newline that ends an unfinished line, both
    // written in the same call.
    const long long first = static_cast<long long>(size) + static_cast<long long>(text.size());
    text += SealedSlot(content, sequence, length);
    text += std::string(length - 1, ' ') + '\n';
    struct stat status {};
    // The device and inode are taken before the write so that the next call can tell whether the
    // file was replaced. If fstat fails, the bytes are written but the call returns false and
    // `place` is left unchanged.
    const bool known = ::fstat(fd, &status) == 0;
    const ssize_t written = ::write(fd, text.data(), text.size());
    const bool ok = ::close(fd) == 0 && known && written == static_cast<ssize_t>(text.size());
    if (!ok) return false;
    place.file = file;
    place.device = status.st_dev;
    place.inode = status.st_ino;
    place.offset[0] = first;
    place.offset[1] = first + static_cast<long long>(length);
    place.length = length;
    // Slot 0 was just written, so the next rewrite goes to slot 1. The older slots stay in the
    // file, and the reader passes over them by sequence.
    place.next = 1;
    return true;
}

bool AppendLedgerLine(const std::filesystem::path& file, const std::string& line,
                      std::string* problem) {
    std::string refused;
    const int fd = OpenRegularFileToAppend(file, 0600, refused);
    if (fd < 0) {
        // A missing folder or a full disk is left to the caller to find out.
        if (problem != nullptr && refused == NotRegularFileText()) *problem = refused;
        return false;
    }
    std::string text = line;
    // A kill between a line's bytes leaves it unfinished: the next line starts on its own.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    // The missing newline goes in front of the same write, so the repair and the new line land
    // together.
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') text.insert(0, "\n");
    const ssize_t written = ::write(fd, text.data(), text.size());
    const bool ok = written == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && ok;
}

std::vector<std::pair<int, int>> LedgerMonths(const std::filesystem::path& folder) {
    std::vector<std::pair<int, int>> months;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Only names of the form year-month plus ".txt" count, and the month must be real, checked
        // by parsing the first day of that month. A folder that cannot be listed gives an empty
        // list.
        if (name.size() != 11 || name.substr(7) != ".txt") continue;
        const auto first = ParseIsoDate(name.substr(0, 7) + "-01");
        if (first) months.emplace_back(first->year, first->month);
    }
    std::sort(months.begin(), months.end());
    return months;
}

}  // namespace kestrova
