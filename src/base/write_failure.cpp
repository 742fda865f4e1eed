#include "base/write_failure.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <system_error>

#include "base/words.h"

namespace kestrova {

namespace {

// Below this much free space a write of a new file (a block for the data, one for the
// folder) may be refused for want of room.
constexpr unsigned long long kFullBelow = 16 * 1024;

}  // namespace

bool DiskIsFull(const std::filesystem::path& file) {
    struct statvfs disk {};
    if (::statvfs(file.parent_path().c_str(), &disk) != 0) return false;
    // Root may use the blocks kept back for it; others may not.
    const unsigned long long blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    return blocks * disk.f_frsize < kFullBelow || (disk.f_files != 0 && disk.f_favail == 0);
}

std::string WriteFailureReason(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return Filled(Word("Files", "папки %1 нет"), {folder.string()});
    if (!std::filesystem::is_directory(status))
        return Filled(Word("Files", "%1 не является папкой"), {folder.string()});
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0)
        return Word("Files", "диск доступен только для чтения");
    if (DiskIsFull(file)) return Word("Files", "на диске нет свободного места");
    if (::access(folder.c_str(), W_OK) != 0 ||
        (std::filesystem::exists(file, error) && ::access(file.c_str(), W_OK) != 0))
        return Word("Files", "нет права на запись");
    return Word("Files", "система отказала в записи");
}

}  // namespace kestrova
