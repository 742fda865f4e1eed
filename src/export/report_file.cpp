#include "export/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <system_error>

namespace kestrova {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// A new file beside `target`, opened for writing; -1 with errno set when none can be made.
int CreateBeside(const fs::path& target, fs::path& temporary) {
    int marker = 0;
    const auto seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        reinterpret_cast<std::uintptr_t>(&marker);
    for (std::uint64_t attempt = 0; attempt < 16; ++attempt) {
        char digits[20];
        const auto end = std::to_chars(digits, digits + sizeof digits, seed + attempt, 16).ptr;
        temporary = target;
        temporary += "." + std::string(digits, end) + ".tmp";
        const int file =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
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

}  // namespace

std::optional<std::string> WriteReportFile(const fs::path& path, std::string_view bytes) {
    fs::path target = path;
    struct stat existing {};
    bool exists = false;
    if (::lstat(path.c_str(), &existing) == 0) {
        exists = true;
        if (S_ISLNK(existing.st_mode)) {
            std::error_code error;
            target = fs::weakly_canonical(path, error);
            if (error) return error.message();
            exists = ::stat(target.c_str(), &existing) == 0;
        }
    }
    if (exists) {
        if (S_ISDIR(existing.st_mode)) return Reason(EISDIR);
        if (!S_ISREG(existing.st_mode)) return Reason(EINVAL);
        if (::access(target.c_str(), W_OK) != 0) return Reason(errno);
    }

    fs::path temporary;
    const int file = CreateBeside(target, temporary);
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
    return std::nullopt;
}

}  // namespace kestrova
