#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "nettools/ping_handlers.h"
#include "nettools/ping_series.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kestrova {

// The ping tool: the host field, the start and stop buttons, the output memo and the series
// timer `pingtimer`. Each tick starts a probe on a worker thread unless one still runs; the
// worker touches the widgets only through hand-offs run on the window's thread, each waited
// for. At its end a running probe is stopped and waited for.
class PingController : public PingHandlers {
public:
    // Without an echo client nothing is pinged.
    PingController(QLineEdit& host, QPushButton& start, QPushButton& stop, QPlainTextEdit& output,
                   QTimer& pingtimer, EchoClient* echo);
    ~PingController() override;
    PingController(const PingController&) = delete;
    PingController& operator=(const PingController&) = delete;

    bool HostKeyPress(char16_t key) override;
    void Button1Click() override;
    void Button2Click() override;
    void pingtimerTimer() override;

    // A probe runs on the worker.
    bool WorkerRunning() const { return running_; }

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
