#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

namespace kestrova {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

fs::path FolderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The temporary's name for `target` with `number`: the target's name, "." and the number in
// hexadecimal, ".tmp"; the target's name cut short (at a character's start) when the whole
// would pass the folder's longest name.
fs::path TemporaryPath(const fs::path& target, std::uint64_t number, std::size_t longestName) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, number, 16).ptr;
    const std::string suffix = "." + std::string(digits, end) + ".tmp";
    std::string name = target.filename().string();
    if (name.size() + suffix.size() > longestName) {
        std::size_t keep = longestName > suffix.size() ? longestName - suffix.size() : 0;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
        name.resize(keep);
    }
    return target.parent_path() / (name + suffix);
}

// A new file beside `target`, made by this call alone; -1 with errno set when none can be made.
// The clock and a stack address (which differs between processes) make two writers pick
// different names; O_EXCL makes sure.
int CreateBeside(const fs::path& target, unsigned mode, fs::path& temporary) {
    int marker = 0;
    const auto seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        reinterpret_cast<std::uintptr_t>(&marker);
    const long limit = ::pathconf(FolderOf(target).c_str(), _PC_NAME_MAX);
    const std::size_t longestName = limit > 0 ? static_cast<std::size_t>(limit) : 255;
    for (std::uint64_t attempt = 0; attempt < 16; ++attempt) {
        temporary = TemporaryPath(target, seed + attempt, longestName);
        const int file =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (file >= 0 || errno != EEXIST) return file;
    }
    return -1;
}

int WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(file, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return 0;
}

// The rename is on the disk only once the folder is: 0, or the system's error number.
int SyncFolder(const fs::path& folder) {
    const int file = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) return 0;  // nothing more can be done for it
    const int error = ::fsync(file) == 0 ? 0 : errno;
    ::close(file);
    // A file system that cannot flush folders has nothing to lose.
    return error == EIO ? error : 0;
}

// A link in a sticky folder that anyone may write to (/tmp), owned neither by this user nor by
// the folder's owner: another user's trap, which the kernel's protected_symlinks would not
// follow either.
bool IsForeignLinkInSharedFolder(const fs::path& link, const struct stat& linkStatus) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return shared && linkStatus.st_uid != ::geteuid() && linkStatus.st_uid != folder.st_uid;
}

// The file at `path` (through a link, the file it points to) when it is a regular file of
// exactly `bytes`' size, overwritten by one write. Nothing when it is not such a file.
std::optional<bool> OverwriteSameSize(const fs::path& path, std::string_view bytes) {
    const int file = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) return std::nullopt;
    struct stat status {};
    std::optional<bool> written;
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) == bytes.size()) {
        ssize_t wrote;
        do {
            wrote = ::pwrite(file, bytes.data(), bytes.size(), 0);
        } while (wrote < 0 && errno == EINTR);
        written = wrote == static_cast<ssize_t>(bytes.size());
    }
    ::close(file);
    return written;
}

}  // namespace

unsigned NewFileMode(const fs::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && (status.st_mode & 077) == 0) return 0600;
    return 0666;
}

std::optional<std::string> WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    fs::path target = path;
    struct stat existing {};
    bool exists = false;
    if (::lstat(path.c_str(), &existing) == 0) {
        exists = true;
        if (S_ISLNK(existing.st_mode)) {
            // A link stays a link: the file it points to is the one replaced.
            if (IsForeignLinkInSharedFolder(path, existing))
                return Word("Files", kForeignLinkReason);
            std::error_code error;
            target = fs::weakly_canonical(path, error);
            if (error) return error.message();
            exists = ::stat(target.c_str(), &existing) == 0;
        }
    } else if (errno != ENOENT) {
        return Reason(errno);
    }
    if (exists) {
        if (S_ISDIR(existing.st_mode)) return Reason(EISDIR);
        if (!S_ISREG(existing.st_mode)) return Reason(EINVAL);
        // Renaming over a read-only file would go round its protection: refuse it as a direct
        // write would be refused.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Reason(errno);
    }

    fs::path temporary;
    const int file = CreateBeside(target, NewFileMode(FolderOf(target)), temporary);
    if (file < 0) return Reason(errno);
    int error = WriteAll(file, bytes);
    if (error == 0 && exists && ::fchmod(file, existing.st_mode & 07777) != 0) error = errno;
    if (error == 0 && ::fsync(file) != 0) error = errno;
    if (::close(file) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Reason(error);
    }
    if (const int synced = SyncFolder(FolderOf(target)); synced != 0) return Reason(synced);
    return std::nullopt;
}

bool ReplaceFileAtomically(const fs::path& path, std::string_view bytes) {
    // The once-a-second case first: one open, one write, no other look-up of the path.
    if (bytes.size() <= kInPlaceWriteLimit)
        if (const std::optional<bool> written = OverwriteSameSize(path, bytes)) return *written;
    return !WriteFileAtomically(path, bytes);
}

std::string TemporaryTargetName(std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    constexpr std::size_t kMaxDigits = 16;  // a 64-bit number in hexadecimal
    if (!name.ends_with(kSuffix)) return {};
    name.remove_suffix(kSuffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    const std::string_view digits = name.substr(dot + 1);
    if (digits.empty() || digits.size() > kMaxDigits) return {};
    for (const char c : digits) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
    }
    return std::string(name.substr(0, dot));
}

int RemoveLeftoverTemporaries(const fs::path& folder,
                              const std::function<bool(std::string_view)>& ours) {
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string target = TemporaryTargetName(name);
        if (target.empty() || !ours(target)) continue;
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        if (fs::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace kestrova
