#include "meter/connection_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/atomic_file.h"
#include "base/regular_file.h"
#include "base/text_codec.h"

namespace kestrova {

std::vector<std::string> SessionStartLines(const std::string& date, const std::string& time) {
    return {"", "Соединение начато: " + date + " " + time};
}

std::vector<std::string> SessionEndLines(const std::string& date, const std::string& time,
                                         const std::string& sessionTime,
                                         const std::string& sessionCost,
                                         const std::string& received, const std::string& sent) {
    return {"Соединение завершено: " + date + " " + time,
            "Время в сети: " + sessionTime + " Стоимость: " + sessionCost +
                " Входящий трафик: " + received + " Исходяший трафик " + sent};
}

bool AppendToLog(const std::filesystem::path& log, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += Utf8ToCp1251(line) + "\r\n";

    // Not waited on when a FIFO or a device stands in the log's place; refused below.
    constexpr int kFlags = O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // The log tells when and where someone was online: a new one is as closed as its folder.
    const auto mode =
        static_cast<mode_t>(NewFileMode(log.parent_path().empty() ? "." : log.parent_path()));
    int fd = ::open(log.c_str(), O_RDWR | kFlags, mode);
    // A log we may only write to is appended without looking at its end.
    const bool readable = fd >= 0;
    if (!readable) fd = ::open(log.c_str(), O_WRONLY | kFlags, mode);
    if (fd < 0) return false;
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
        ::close(fd);
        return false;
    }
    // A line left unfinished (by another writer, or a crash) is ended first, so the entry
    // starts on a line of its own.
    // A bare line feed ends a line too, and is not followed by an empty line.
    if (readable && before.st_size > 0) {
        char last = 0;
        const bool endsWithLineEnd = ::pread(fd, &last, 1, before.st_size - 1) == 1 && last == '\n';
        if (!endsWithLineEnd) bytes.insert(0, "\r\n");
    }

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t got = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        written += static_cast<std::size_t>(got);
    }
    bool ok = written == bytes.size();
    // A full disk or a size limit: the entry goes whole or not at all, never half a line.
    if (!ok && written > 0) {
        while (::ftruncate(fd, before.st_size) != 0 && errno == EINTR) {
        }
    }
    if (::close(fd) != 0) ok = false;
    return ok;
}

double LogSizeKB(std::uintmax_t bytes) {
    return static_cast<double>(bytes / 128) / 8.0;
}

namespace {

// A line as a text reader sees it: ended by CR LF or LF; a last line without an end counts.
struct LogLine {
    std::size_t begin = 0;   // offset of its first byte in the log
    std::size_t length = 0;  // its characters, without the line end
};

std::vector<LogLine> SplitLines(std::string_view bytes) {
    std::vector<LogLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::size_t length = end - start;
        if (length > 0 && bytes[end - 1] == '\r') --length;
        lines.push_back({start, length});
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<std::string> CutLog(std::string_view bytes, int limitKB) {
    limitKB = std::max(limitKB, 1);
    if (!(static_cast<double>(limitKB) < LogSizeKB(bytes.size()))) return std::nullopt;
    const auto lines = SplitLines(bytes);
    if (lines.empty()) return std::nullopt;
    // The kept part is never over the limit itself, so that one cut is enough whatever the
    // lines are like (short lines, bare line feeds, entries without their end).
    const std::uint64_t budget = static_cast<std::uint64_t>(limitKB) * 1024 + 127;
    const auto keptFrom = [&](std::size_t line) { return bytes.size() - lines[line].begin; };
    // Walk back from the newest line until the kept part holds limit × 985 characters, line
    // ends not counted; the newest line is always kept.
    const double wanted = static_cast<double>(limitKB) * 985.0;
    double count = 0;
    std::size_t first = lines.size();
    while (first > 0) {
        if (first < lines.size() && keptFrom(first - 1) > budget) break;
        --first;
        count += lines[first].length == 0 ? 2.0 : static_cast<double>(lines[first].length);
        if (count >= wanted) break;
    }
    // A newest line longer than the limit on its own: its end is what fits.
    if (keptFrom(first) > budget) return std::string(bytes.substr(bytes.size() - budget));
    // Begin right after an entry's empty line when one is among the first five kept lines,
    // as long as a line is left after it.
    for (std::size_t i = first; i + 1 < lines.size() && i < first + 5; ++i) {
        if (lines[i].length == 0) {
            first = i + 1;
            break;
        }
    }
    // The kept lines as they stand, line ends included: a cut never makes the log larger.
    return std::string(bytes.substr(lines[first].begin));
}

bool ControlLogSize(const std::filesystem::path& log, int limitKB) {
    std::error_code error;
    const auto size = std::filesystem::file_size(log, error);
    if (error || !(static_cast<double>(limitKB) < LogSizeKB(size))) return true;
    const RegularFileText read = ReadRegularFile(log);
    if (read.missing || read.problem) return true;  // skipped, as a file that cannot be opened is
    const auto kept = CutLog(read.text, limitKB);
    if (!kept) return true;
    return ReplaceFileAtomically(log, *kept);
}

}  // namespace kestrova
