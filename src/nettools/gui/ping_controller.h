#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "gui/command.h"
#include "nettools/ping_series.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kestrova {

// The ping tool's commands of the main window; Enter in the host field is the controller's.
struct PingCommands {
    Command start;
    Command stop;   // the running probe
    Command probe;  // the series' next probe, 1000 ms
};

// The ping tool: the host field, the start and stop buttons, the output memo and the series
// timer `pingtimer`, each connected to its command; Enter in the host field starts it too.
// Each tick starts a probe on a worker thread unless one still runs; the
// worker touches the widgets only through hand-offs run on the window's thread, each waited
// for. At its end a running probe is stopped and waited for.
class PingController : public QObject {
public:
    // Without an echo client nothing is pinged.
    PingController(PingCommands& commands, QLineEdit& host, QPushButton& start, QPushButton& stop,
                   QPlainTextEdit& output, QTimer& pingtimer, EchoClient* echo);
    ~PingController() override;
    PingController(const PingController&) = delete;
    PingController& operator=(const PingController&) = delete;

    // A character typed into the host field ('\r' for Enter); true when it was used and the
    // field is not to get it.
    bool HostKeyPress(char16_t key);
    void Button1Click();    // start the ping
    void Button2Click();    // stop the worker
    void pingtimerTimer();  // the series' next probe

    // A probe runs on the worker.
    bool WorkerRunning() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Window;

    void StartTimer();

    QLineEdit& host_;
    QPushButton& start_;
    QPushButton& stop_;
    QPlainTextEdit& output_;
    QTimer& pingtimer_;
    // The hand-offs are queued to this object: those still waiting when it goes are dropped.
    QObject context_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<PingSeries> series_;
    std::atomic<bool> running_{false};
    std::jthread worker_;
};

}  // namespace kestrova
