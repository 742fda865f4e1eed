#include "base/open_record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/atomic_file.h"

namespace kestrova {

OpenRecordFile::~OpenRecordFile() {
    Close();
}

bool OpenRecordFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    // The path's own text is compared: a path spelled otherwise is opened anew.
    if (fd_ >= 0 && path.native() == path_.native() && bytes.size() == size_) {
        ssize_t wrote;
        do {
            wrote = ::pwrite(fd_, bytes.data(), bytes.size(), 0);
        } while (wrote < 0 && errno == EINTR);
        if (wrote == static_cast<ssize_t>(bytes.size())) return true;
        // Refused or cut short (a full disk): the path's own rules decide, as on a first write.
    }
    Close();
    if (!ReplaceFileAtomically(path, bytes)) return false;
    Open(path);
    return true;
}

std::optional<std::uintmax_t> OpenRecordFile::KnownSize(const std::filesystem::path& path) const {
    if (fd_ < 0 || path.native() != path_.native()) return std::nullopt;
    return size_;
}

void OpenRecordFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

// Only a regular file small enough to be overwritten in place is kept: any other is replaced
// by a new file at each write, which ReplaceFileAtomically does.
void OpenRecordFile::Open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > kInPlaceWriteLimit) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    path_ = path;
    size_ = static_cast<std::uintmax_t>(status.st_size);
}

}  // namespace kestrova
