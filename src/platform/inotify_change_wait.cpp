#include "platform/inotify_change_wait.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kestrova {

namespace {

constexpr std::uint32_t kChanges =
    IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM;

// Standard input is watched for its end only where an end can come: a pipe or a socket (a
// status bar's), never /dev/null (at its end from the start) or a terminal.
bool IsStream(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

}  // namespace

InotifyChangeWait::InotifyChangeWait(std::vector<std::filesystem::path> folders)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      inputIsStream_(IsStream(STDIN_FILENO)),
      folders_(std::move(folders)),
      watched_(folders_.size(), false) {
    WatchMissing();
}

InotifyChangeWait::~InotifyChangeWait() {
    if (fd_ >= 0) close(fd_);
}

void InotifyChangeWait::WatchMissing() {
    if (fd_ < 0) return;
    for (std::size_t i = 0; i < folders_.size(); ++i)
        if (!watched_[i]) watched_[i] = inotify_add_watch(fd_, folders_[i].c_str(), kChanges) >= 0;
}

ChangeWait::Woken InotifyChangeWait::Wait(std::chrono::milliseconds atMost) {
    pollfd fds[3] = {{STDOUT_FILENO, 0, 0}, {fd_, POLLIN, 0}, {-1, 0, 0}};
    if (inputIsStream_) fds[2] = {STDIN_FILENO, POLLIN, 0};
    int ready = poll(fds, 3, static_cast<int>(atMost.count()));
    if (ready < 0 && errno != EINTR) return Woken::ReaderGone;
    Woken woken = Woken::TimedOut;
    if (fds[0].revents & (POLLERR | POLLHUP)) return Woken::ReaderGone;
    if (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return Woken::ReaderGone;
    }
    if (fds[1].revents & POLLIN) {
        alignas(inotify_event) char events[4096];
        while (read(fd_, events, sizeof events) > 0) {
        }
        woken = Woken::Changed;
    }
    // A folder made since (the ledger's, at the program's first run) counts as a change.
    const auto before = watched_;
    WatchMissing();
    if (watched_ != before) woken = Woken::Changed;
    return woken;
}

}  // namespace kestrova
