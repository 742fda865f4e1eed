#include "platform/inotify_folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace kestrova {

namespace {

// Our own once-a-second write changes the file in place, which none of these is, so it never
// wakes anybody. A file moved in from elsewhere replaces the one of its name.
constexpr std::uint32_t kRemovals =
    IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

InotifyFolderWatch::InotifyFolderWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

InotifyFolderWatch::~InotifyFolderWatch() {
    if (fd_ >= 0) close(fd_);
}

void InotifyFolderWatch::Watch(const std::filesystem::path& folder) {
    // Watching the same folder again keeps its watch; a re-created folder gets a new one.
    watching_ = fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), kRemovals) >= 0;
}

bool InotifyFolderWatch::TakeRemovals() {
    if (!watching_) return true;
    if (eventDriven_ && !readable_) return false;
    readable_ = false;
    bool removed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got > 0) {
            removed = true;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        break;  // EAGAIN: all taken
    }
    return removed;
}

}  // namespace kestrova
