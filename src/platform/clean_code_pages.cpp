/*
 * Parses /proc/self/smaps for mappings of clean code read from a file and gives their resident
 * pages back with madvise. CleanCodeMappings walks the text line by line. A header line opens a
 * mapping, the Rss and Anonymous lines below it fill in its size and its private pages, and the
 * next header or the end of the text closes it, keeping it only when every test passes.
 */
#include "platform/clean_code_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace kestrova {

namespace {

// Takes the next space-separated field and moves `line` past it: "  r-xp 0000" gives "r-xp" and
// leaves " 0000". A line of spaces only gives an empty field.
std::string_view NextField(std::string_view& line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find(' '), line.size());
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be the number, so "12 kB" or an empty field fails.
    return error == std::errc() && end == text.data() + text.size();
}

// A mapping's first line: "start-end perms offset device inode [path]".
struct Header {
    AddressRange range;
    bool code = false;
};

bool ParseHeader(std::string_view line, Header& header) {
    const std::string_view addresses = NextField(line);
    const std::size_t dash = addresses.find('-');
    if (dash == std::string_view::npos ||
        !ParseNumber(addresses.substr(0, dash), header.range.start, 16) ||
        !ParseNumber(addresses.substr(dash + 1), header.range.end, 16))
        return false;
    const std::string_view permissions = NextField(line);
    NextField(line);  // offset
    NextField(line);  // device
    std::uint64_t inode = 0;
    if (!ParseNumber(NextField(line), inode)) return false;
    const std::string_view path = NextField(line);
    // Only exactly "r-xp" counts, which leaves out writable and shared mappings. Inode 0 rules out
    // anonymous mappings, and the leading slash rules out named ones such as [vdso].
    header.code = permissions == "r-xp" && inode != 0 && path.starts_with('/');
    return true;
}

// "Name:   123 kB"
bool KilobytesOf(std::string_view line, std::string_view name, std::size_t& value) {
    // Each name ends in its colon, so "Anonymous:" does not match a line such as "AnonHugePages:".
    if (!line.starts_with(name)) return false;
    line.remove_prefix(name.size());
    return ParseNumber(NextField(line), value);
}

}  // namespace

std::vector<AddressRange> CleanCodeMappings(std::string_view smaps) {
    std::vector<AddressRange> clean;
    Header current;
    bool open = false;
    std::size_t anonymous = 0;
    const auto close = [&] {
        // Rss 120 with Anonymous 4 is dropped; Rss 120 with Anonymous 0 is kept with 120 kB.
        if (open && current.code && anonymous == 0 && current.range.end > current.range.start)
            clean.push_back(current.range);
        open = false;
    };
    while (!smaps.empty()) {
        const std::size_t end = std::min(smaps.find('\n'), smaps.size());
        const std::string_view line = smaps.substr(0, end);
        smaps.remove_prefix(std::min(end + 1, smaps.size()));
        std::size_t kb = 0;
        if (KilobytesOf(line, "Rss:", kb)) {
            current.range.residentKb = kb;
        } else if (KilobytesOf(line, "Anonymous:", kb)) {
            anonymous = kb;
        } else if (!line.empty() &&
                   ((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f'))) {
            // A mapping's first line; the fields below it are named with a capital.
            Header next;
            // A line that only looks like a header is skipped, and the open mapping stays open.
            if (ParseHeader(line, next)) {
                close();
                current = next;
                anonymous = 0;
                open = true;
            }
        }
    }
    close();
    return clean;
}

std::size_t UnmapCleanCodePages() {
    std::ifstream file("/proc/self/smaps");
    if (!file) return 0;
    std::ostringstream text;
    // The whole file is read before any madvise, so the unmapping cannot change the text being
    // parsed.
    text << file.rdbuf();
    std::size_t given = 0;
    for (const AddressRange& range : CleanCodeMappings(text.str())) {
        if (range.residentKb == 0) continue;
        // Only successful calls add to the count, and what they add is the Rss read before, not a
        // figure the kernel reports.
        if (madvise(reinterpret_cast<void*>(range.start), range.end - range.start, MADV_DONTNEED) ==
            0)
            given += range.residentKb;
    }
    return given;
}

}  // namespace kestrova
