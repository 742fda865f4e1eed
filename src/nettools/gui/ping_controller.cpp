#include "nettools/gui/ping_controller.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <condition_variable>
#include <mutex>

namespace kestrova {

// The window as the worker sees it. Each call queues its work to the window's thread and
// waits until it has run, or until the worker is told to stop.
class PingController::Window : public PingWindow {
public:
    explicit Window(PingController& controller) : c_(controller) {}

    void SetStop(std::stop_token stop) { stop_ = std::move(stop); }

    bool HostText(std::string& text) override {
        // Written on the window's thread into storage the waiting worker does not own, so a
        // hand-off that runs after the worker gave up writes nowhere stale.
        auto read = std::make_shared<std::string>();
        if (!Run([this, read] { *read = c_.host_.text().toStdString(); })) return false;
        text = *read;
        return true;
    }
    bool ClearMemo() override {
        return Run([this] { c_.output_.clear(); });
    }
    bool AddLine(const std::string& line) override {
        return Run(
            [this, text = QString::fromStdString(line)] { c_.output_.appendPlainText(text); });
    }
    bool SeriesStarted() override {
        return Run([this] { c_.start_.setEnabled(false); });
    }
    bool SeriesEnded() override {
        return Run([this] {
            c_.pingtimer_.stop();
            c_.start_.setEnabled(true);
        });
    }

private:
    struct Task {
        std::mutex mutex;
        std::condition_variable_any done;
        bool ran = false;
    };

    bool Run(std::function<void()> work) {
        if (stop_.stop_requested()) return false;
        auto task = std::make_shared<Task>();
        QMetaObject::invokeMethod(
            &c_.context_,
            [task, work = std::move(work)] {
                work();
                const std::lock_guard lock(task->mutex);
                task->ran = true;
                task->done.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock lock(task->mutex);
        return task->done.wait(lock, stop_, [&task] { return task->ran; });
    }

    PingController& c_;
    std::stop_token stop_;
};

PingController::PingController(PingCommands& commands, QLineEdit& host, QPushButton& start,
                               QPushButton& stop, QPlainTextEdit& output, QTimer& pingtimer,
                               EchoClient* echo)
    : host_(host), start_(start), stop_(stop), output_(output), pingtimer_(pingtimer) {
    connect(&commands.start, &Command::run, this, &PingController::Button1Click);
    connect(&commands.stop, &Command::run, this, &PingController::Button2Click);
    connect(&commands.probe, &Command::run, this, &PingController::pingtimerTimer);
    host_.installEventFilter(this);
    if (echo != nullptr) {
        window_ = std::make_unique<Window>(*this);
        series_ = std::make_unique<PingSeries>(*echo);
    }
}

PingController::~PingController() {
    host_.removeEventFilter(this);
    // A probe in flight ends at its next look at the stop request; its hand-offs are skipped.
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

void PingController::StartTimer() {
    // Started again, a running timer would put its next tick off.
    if (!pingtimer_.isActive()) pingtimer_.start();
}

bool PingController::HostKeyPress(char16_t key) {
    if (key != u'\r') return false;
    StartTimer();
    return true;
}

bool PingController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &host_ && event->type() == QEvent::KeyPress) {
        // Only keys that type a character count, as Enter does ('\r').
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && HostKeyPress(text.at(0).unicode())) return true;
    }
    return false;
}

void PingController::Button1Click() {
    StartTimer();
}

void PingController::Button2Click() {
    if (worker_.joinable()) worker_.request_stop();
}

void PingController::pingtimerTimer() {
    if (series_ == nullptr || running_) return;
    if (worker_.joinable()) worker_.join();  // ended: forgotten now
    running_ = true;
    worker_ = std::jthread([this](std::stop_token stop) {
        window_->SetStop(stop);
        series_->Probe(*window_, stop);
        running_ = false;
    });
}

}  // namespace kestrova
