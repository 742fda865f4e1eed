/*
 * Loads one month's statistics file for the report. The bytes are read with POSIX calls so that a
 * missing file (nothing) can be told apart from one that can't be read (MonthReadError with the
 * system's message). They are then parsed as an INI snapshot, and the seconds, the cost text and
 * both traffic counters are taken from it, with defaults for absent keys.
 */
#include "export/month_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/ini_file.h"
#include "base/text_codec.h"
#include "meter/month_stats_file.h"
#include "meter/value_format.h"

namespace kestrova {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error) {
    throw MonthReadError("\"" + path.string() + "\": " + std::generic_category().message(error));
}

// The file's bytes; nothing when there is no such file.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    // O_NONBLOCK keeps a FIFO named like a month file from hanging the open, O_NOCTTY keeps a
    // terminal from being taken, and O_CLOEXEC keeps the descriptor out of started processes.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) {
        // Only ENOENT means no month; EACCES or any other error throws.
        if (errno == ENOENT) return std::nullopt;
        Fail(path, errno);
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        // An interrupted read is retried, not treated as a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // errno is saved first because close may change it.
            const int error = errno;
            ::close(file);
            Fail(path, error);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(file);
    return bytes;
}

}  // namespace

std::optional<MonthReport> ReadMonthReport(const std::filesystem::path& statsFolder, int year,
                                           int month) {
    const std::filesystem::path path = statsFolder / (MonthKeyOf(year, month) + ".ini");
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes) return std::nullopt;
    // Parsed from the bytes already read, so the file is opened only once.
    const IniSnapshot ini = IniSnapshot::OfBytes(std::move(*bytes));
    MonthReport report;
    report.year = year;
    report.month = month;
    using namespace month_file;
    report.seconds = ini.ReadInteger(kSection, kSeconds, 0);
    // The cost stays text, decoded to UTF-8, with "0" when the key is absent.
    report.cost = DecodeTextFile(ini.ReadString(kSection, kCost, "0"));
    report.in = StoredTraffic(ini.ReadInteger64(kSection, kTrafficIn, 0));
    report.out = StoredTraffic(ini.ReadInteger64(kSection, kTrafficOut, 0));
    return report;
}

}  // namespace kestrova
