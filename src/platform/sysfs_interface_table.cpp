/*
 * Builds a snapshot of network interfaces by walking a sysfs-style root folder that holds one
 * entry per interface. Snapshot opens each entry relative to the root, hands the descriptor to
 * ReadInterface, and closes it before moving on. ReadInterface reads the index, type, flags and
 * byte counters, and classifies the row with the marks kept in marks_. Entries that cannot be
 * opened or read are dropped. The rows are then sorted by index, and marks_ is pruned to the links
 * in this snapshot.
 */
#include "platform/sysfs_interface_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/link_fields.h"
#include "platform/sysfs_value.h"

namespace kestrova {
namespace {

// One interface folder; nullopt when a file it must have cannot be read (the link went away).
std::optional<InterfaceRow> ReadInterface(int folderFd, const char* name, LinkMarksCache& marks) {
    // All five values are read before any is checked, so a link that vanishes partway through
    // gives nullopt rather than a half-filled row.
    const auto index = ReadSysfsInteger(folderFd, "ifindex");
    const auto linkType = ReadSysfsInteger(folderFd, "type");
    const auto flags = ReadSysfsHex(folderFd, "flags");
    const auto received = ReadSysfsUnsigned(folderFd, "statistics/rx_bytes");
    const auto sent = ReadSysfsUnsigned(folderFd, "statistics/tx_bytes");
    if (!index || !linkType || !flags || !received || !sent) return std::nullopt;
    // row.index is an int, so the index must be positive and fit in one; zero, a negative index or
    // a larger value drops the interface.
    if (*index <= 0 || *index > std::numeric_limits<int>::max()) return std::nullopt;

    InterfaceRow row;
    row.index = static_cast<int>(*index);
    row.name = name;
    ClassifyRow(row, *linkType, *flags, marks.For(row.index, row.name));
    row.inOctets = *received;
    row.outOctets = *sent;
    // Speed is not one of the required fields, so it never causes the row to be dropped.
    row.speed = ReadLinkSpeed(folderFd, "speed");
    return row;
}

}  // namespace

SysfsInterfaceTable::SysfsInterfaceTable(std::string root)
    : root_(std::move(root)), marks_(root_) {}

InterfaceSnapshot SysfsInterfaceTable::Snapshot() {
    InterfaceSnapshot rows;
    DIR* folder = ::opendir(root_.c_str());
    // An unreadable root folder gives an empty snapshot, not an error.
    if (folder == nullptr) return rows;
    const int rootFd = ::dirfd(folder);

    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        // The entries are symbolic links into the device tree; O_DIRECTORY follows them.
        const int folderFd = ::openat(rootFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0) continue;
        auto row = ReadInterface(folderFd, entry->d_name, marks_);
        ::close(folderFd);
        if (row) rows.push_back(std::move(*row));
    }
    ::closedir(folder);

    // readdir returns entries in no set order, so the rows are sorted to make it stable: indexes
    // 3, 1, 2 come out as 1, 2, 3.
    std::sort(rows.begin(), rows.end(),
              [](const InterfaceRow& a, const InterfaceRow& b) { return a.index < b.index; });
    // Runs after every folder has been read, so marks of links missing from this snapshot are
    // dropped.
    marks_.KeepOnly(rows);
    return rows;
}

}  // namespace kestrova
