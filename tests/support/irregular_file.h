#pragma once

// Something other than a regular file at a path where the program expects one.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace kestrova::testing {

inline constexpr const char* kIrregularFileKinds[] = {"fifo", "socket", "folder"};

// `kind`: "fifo" (nobody at either end), "socket" (bound, nobody listening) or "folder".
// False when it could not be made.
inline bool MakeIrregularFile(const std::filesystem::path& path, const std::string& kind) {
    if (kind == "fifo") return ::mkfifo(path.c_str(), 0600) == 0;
    if (kind == "socket") {
        sockaddr_un address{};
        if (path.native().size() >= sizeof address.sun_path) return false;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.native().size());
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    std::error_code error;
    return std::filesystem::create_directory(path, error);
}

}  // namespace kestrova::testing
