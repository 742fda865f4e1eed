#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <string>

#include "notification/window_placer.h"

namespace kestrova {

// The window placer of sway: a "move absolute position" command over sway's IPC socket
// ($SWAYSOCK), sent without waiting and answered in the window thread's event loop. A window
// sway has not mapped yet matches nothing: the command is sent again every 100 ms for up to
// five seconds. Called on the window thread.
class SwayWindowPlacer : public QObject, public WindowPlacer {
public:
    SwayWindowPlacer();
    ~SwayWindowPlacer() override;

    bool Needed() const override { return !socketPath_.empty(); }
    void Place(const std::string& title, int x, int y) override;

private:
    void Send();
    void Readable();
    void Close();

    std::string socketPath_;
    std::string command_;
    int triesLeft_ = 0;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> readable_;
    std::string reply_;
    QTimer retry_;
};

}  // namespace kestrova
