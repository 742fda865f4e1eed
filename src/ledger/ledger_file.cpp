#include "ledger/ledger_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <system_error>
#include <tuple>

#include "base/regular_file.h"
#include "base/words.h"
#include "ledger/calendar.h"
#include "ledger/ledger_problems.h"

namespace kestrova {

namespace {

std::string TimeOfDay(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::optional<int> ParseTimeOfDay(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const char* begin = text.data() + i * 3;
        // Two digits: from_chars alone would take "-1" as an hour.
        if (begin[0] < '0' || begin[0] > '9') return std::nullopt;
        const auto [end, error] = std::from_chars(begin, begin + 2, parts[i]);
        if (error != std::errc() || end != begin + 2) return std::nullopt;
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return (parts[0] * 60 + parts[1]) * 60 + parts[2];
}

template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

constexpr std::size_t kLedgerLineFields = 8;

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        fields.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return fields;
}

}  // namespace

std::filesystem::path LedgerFolderFor(const ProgramFolders& folders) {
    return folders.data / "ledger";
}

std::filesystem::path LedgerFileFor(const std::filesystem::path& folder, int year, int month) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%02d.txt", year, month);
    return folder / name;
}

std::string LedgerLine(const LedgerRow& row) {
    // The shortest fixed notation that reads back as the same number, with a point whatever the
    // locale: the files add up to what the running program holds.
    char money[400];
    const auto result =
        std::to_chars(money, money + sizeof money - 1, row.money, std::chars_format::fixed);
    *(result.ec == std::errc() ? result.ptr : money) = '\0';
    return IsoDate(row.date) + ' ' + TimeOfDay(row.start) + ' ' + TimeOfDay(row.end) + ' ' +
           (row.link.empty() ? "-" : row.link) + ' ' + std::to_string(row.seconds) + ' ' +
           std::to_string(row.bytesIn) + ' ' + std::to_string(row.bytesOut) + ' ' + money + '\n';
}

std::optional<LedgerRow> ParseLedgerLine(std::string_view line) {
    const std::vector<std::string_view> f = Fields(line);
    if (f.size() != kLedgerLineFields) return std::nullopt;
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
    // Digits and a point only: from_chars also takes "nan", "inf" and a minus, which no line
    // the program writes holds and which would spoil every sum they joined.
    if (f[7].empty() || f[7].find_first_not_of("0123456789.") != std::string_view::npos)
        return std::nullopt;
    double money = 0;
    const auto [moneyEnd, error] =
        std::from_chars(f[7].data(), f[7].data() + f[7].size(), money, std::chars_format::fixed);
    if (error != std::errc() || moneyEnd != f[7].data() + f[7].size() || !std::isfinite(money))
        return std::nullopt;
    row.money = money;
    return row;
}

std::vector<LedgerRow> ReadLedgerFile(const std::filesystem::path& file) {
    const RegularFileText read = ReadRegularFile(file);
    if (read.problem) {
        NoteLedgerProblem(file.string() + "\nfile",
                          {Filled(Word("Ledger",
                                       "Не удаётся прочитать журнал расходов %1: %2. "
                                       "Расходы из него не учтены."),
                                  {file.string(), *read.problem}),
                           true});
        return {};
    }
    const std::string& all = read.text;
    std::vector<LedgerRow> rows;
    std::size_t bad = 0;
    std::map<std::tuple<CalendarDay, int, std::string>, std::size_t> byStart;
    std::size_t begin = 0;
    // Only whole lines: the last one may still be being written.
    for (std::size_t end; (end = all.find('\n', begin)) != std::string::npos; begin = end + 1) {
        const std::string_view line = std::string_view(all).substr(begin, end - begin);
        const auto row = ParseLedgerLine(line);
        if (!row) {
            // A line cut short by a kill lacks fields; a whole line that fails has bad numbers.
            if (Fields(line).size() == kLedgerLineFields) ++bad;
            continue;
        }
        const auto key = std::make_tuple(row->date, row->start, row->link);
        const auto found = byStart.find(key);
        if (found == byStart.end()) {
            byStart.emplace(key, rows.size());
            rows.push_back(*row);
            continue;
        }
        LedgerRow& sum = rows[found->second];
        sum.end = std::max(sum.end, row->end);
        sum.seconds += row->seconds;
        sum.bytesIn = SaturatingSum(sum.bytesIn, row->bytesIn);
        sum.bytesOut = SaturatingSum(sum.bytesOut, row->bytesOut);
        sum.money += row->money;
    }
    if (bad > 0)
        NoteLedgerProblem(
            file.string() + "\nlines",
            {Filled(Word("Ledger",
                         "В журнале расходов %1 есть строки с неверными числами (%2): они "
                         "пропущены и в расходах не учтены."),
                    {file.string(), std::to_string(bad)}),
             false});
    return rows;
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
        if (name.size() != 11 || name.substr(7) != ".txt") continue;
        const auto first = ParseIsoDate(name.substr(0, 7) + "-01");
        if (first) months.emplace_back(first->year, first->month);
    }
    std::sort(months.begin(), months.end());
    return months;
}

}  // namespace kestrova
