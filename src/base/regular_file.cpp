#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace kestrova {

std::string NotRegularFileText() {
    return Word("Files", kNotRegularFile);
}

namespace {

std::string SystemReason(int error) {
    // ENXIO: a socket, or a FIFO nobody reads, opened without blocking.
    if (error == ENXIO || error == EISDIR) return NotRegularFileText();
    return std::generic_category().message(error);
}

// The descriptor when `fd` is a regular file; closed and -1 otherwise.
int KeepRegular(int fd, std::string& problem) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        problem = SystemReason(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem = NotRegularFileText();
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

RegularFileText ReadRegularFile(const std::filesystem::path& path) {
    RegularFileText read;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            read.missing = true;
        } else {
            read.problem = SystemReason(errno);
        }
        return read;
    }
    std::string problem;
    fd = KeepRegular(fd, problem);
    if (fd < 0) {
        read.problem = problem;
        return read;
    }
    // Read straight into the text, sized once from the file's size (a month of the ledger is
    // megabytes); a file still growing meanwhile is read to its end all the same.
    struct stat status {};
    // One byte beyond the size: the read that finds the end has room, so nothing is moved.
    std::size_t size =
        (::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size)
                                                         : 0) +
        1;
    std::size_t filled = 0;
    read.text.resize(size);
    for (;;) {
        if (filled == size) {
            size = std::max<std::size_t>(size + size / 2, filled + 65536);
            read.text.resize(size);
        }
        const ssize_t got = ::read(fd, read.text.data() + filled, size - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.problem = SystemReason(errno);
            filled = 0;
            break;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    read.text.resize(filled);
    ::close(fd);
    return read;
}

int OpenRegularFileToAppend(const std::filesystem::path& path, unsigned mode,
                            std::string& problem) {
    // Read and write: a FIFO opened so does not wait for a reader, and is refused below.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) {
        problem = SystemReason(errno);
        return -1;
    }
    return KeepRegular(fd, problem);
}

}  // namespace kestrova
