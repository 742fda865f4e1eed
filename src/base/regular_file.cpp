#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.problem = SystemReason(errno);
            read.text.clear();
            break;
        }
        if (got == 0) break;
        read.text.append(buffer, static_cast<std::size_t>(got));
    }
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
