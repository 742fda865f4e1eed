#pragma once

#include "meter/folder_watch.h"

namespace kestrova {

// A folder watched through inotify for files deleted or moved out of it. Its descriptor
// becomes readable when that happens, so the event loop can wake only then.
class InotifyFolderWatch : public FolderWatch {
public:
    InotifyFolderWatch();
    ~InotifyFolderWatch() override;
    InotifyFolderWatch(const InotifyFolderWatch&) = delete;
    InotifyFolderWatch& operator=(const InotifyFolderWatch&) = delete;

    void Watch(const std::filesystem::path& folder) override;
    bool TakeRemovals() override;
    // Readable while removals wait to be taken; -1 when inotify is not available.
    int Descriptor() const { return fd_; }
    // The event loop watches Descriptor() from now on and calls Readable() when it wakes for
    // it: until then TakeRemovals answers without a look at the descriptor (a tick's month
    // check costs no system call).
    void LeaveWakingToEvents() { eventDriven_ = true; }
    void Readable() { readable_ = true; }

private:
    int fd_ = -1;
    bool watching_ = false;
    bool eventDriven_ = false;
    bool readable_ = false;
};

}  // namespace kestrova
