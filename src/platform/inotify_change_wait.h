#pragma once

#include <filesystem>
#include <vector>

#include "publish/change_wait.h"

namespace kestrova {

// ChangeWait on inotify: wakes when a file in one of the folders is written, created, moved or
// deleted, and when standard output's reader closes it (or standard input, where it is a pipe
// or a socket, reaches its end). A folder that does not exist yet is watched once it does,
// looked for again at each wake.
class InotifyChangeWait : public ChangeWait {
public:
    explicit InotifyChangeWait(std::vector<std::filesystem::path> folders);
    ~InotifyChangeWait() override;
    InotifyChangeWait(const InotifyChangeWait&) = delete;
    InotifyChangeWait& operator=(const InotifyChangeWait&) = delete;

    Woken Wait(std::chrono::milliseconds atMost) override;

private:
    void WatchMissing();

    int fd_ = -1;
    bool inputIsStream_ = false;
    std::vector<std::filesystem::path> folders_;
    std::vector<bool> watched_;
};

}  // namespace kestrova
