#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/period_figures.h"
#include "base/program_folders.h"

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

// The ledger: a folder "ledger" beside "stats", a file per calendar month ("2026-12.txt"),
// only ever appended to. Each line adds what a connection used since the line before to its
// row, named by its day and its start:
//   2026-12-31 23:59:10 23:59:59 ppp0 50 10240 2048 0.5
// (day, start, last second, link, seconds, bytes in, bytes out, money with a point, as many
// digits as read back exactly). A line
// cut short by a kill or a power cut is passed over silently.
std::filesystem::path LedgerFolderFor(const ProgramFolders& folders);
std::filesystem::path LedgerFileFor(const std::filesystem::path& folder, int year, int month);

std::string LedgerLine(const LedgerRow& row);
std::optional<LedgerRow> ParseLedgerLine(std::string_view line);

// The file's rows, the lines of one connection on one day added together, in the order they
// began. A missing file has none. A file that is not a regular file or cannot be read has none
// either, and lines with impossible numbers (nan, inf, a minus, a time like -1:00:00) are
// passed over: both are told once through ledger_problems.h. Byte sums saturate.
std::vector<LedgerRow> ReadLedgerFile(const std::filesystem::path& file);

// Appends one line; a last line left unfinished by a kill is ended first, so it spoils nothing
// after it. False when the system refused; `problem` then says why where it is not a failed
// write (the path is not a regular file), and is left alone otherwise.
bool AppendLedgerLine(const std::filesystem::path& file, const std::string& line,
                      std::string* problem = nullptr);

// The calendar months that have a ledger file, earliest first, as (year, month).
std::vector<std::pair<int, int>> LedgerMonths(const std::filesystem::path& folder);

}  // namespace kestrova
