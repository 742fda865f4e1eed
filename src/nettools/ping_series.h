#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "base/words.h"
#include "nettools/echo_client.h"

namespace kestrova {

// The window as a probe sees it: each call runs on the window's thread and returns once it
// has run. False when the worker has been told to stop and the call did not run.
class PingWindow {
public:
    virtual ~PingWindow() = default;
    virtual bool HostText(std::string& text) = 0;
    virtual bool ClearMemo() = 0;
    virtual bool AddLine(const std::string& line) = 0;
    virtual bool SeriesStarted() = 0;  // Button1 disabled
    virtual bool SeriesEnded() = 0;    // pingtimer stopped, Button1 enabled
};

// A series of four probes to one host, one probe per call of Probe on the worker thread.
class PingSeries {
public:
    static constexpr int kProbes = 4;
    static constexpr std::chrono::milliseconds kTimeout{5000};

    explicit PingSeries(EchoClient& client) : client_(client) {}

    // One probe: reads the host field, starts a series when none runs, sends one request and
    // writes its line; after the fourth, the summary or the error line.
    void Probe(PingWindow& window, std::stop_token stop);

    int PingCount() const { return count_; }

private:
    EchoClient& client_;
    int count_ = 0;
    std::string host_;  // taken at the series' start
    // The round trips of this series' probes; none for a probe that failed.
    std::array<std::optional<std::int64_t>, kProbes> times_{};
};

// The summary of a series' round trips.
struct PingSummary {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t average = 0;  // rounded to the nearest, a half to the even neighbour
};
// The summary of the probes that returned a time; none when no probe did.
std::optional<PingSummary> Summarise(
    const std::array<std::optional<std::int64_t>, PingSeries::kProbes>& times);

// The memo's lines.
std::string PingStartLine(const std::string& host);
std::string PingReplyLine(std::int64_t ms);
std::string PingSummaryLine(const PingSummary& summary);
inline constexpr const char* kPingTimeoutLine =
    QT_TRANSLATE_NOOP("Ping", "Превышел интервал ожидания для запроса.");
inline constexpr const char* kPingFailedLine =
    QT_TRANSLATE_NOOP("Ping", "Не удалось соединится с сервером!");
inline constexpr const char* kPingSentLine = QT_TRANSLATE_NOOP("Ping", "Пакетов послано - 4");
inline constexpr const char* kPingTimesLine =
    QT_TRANSLATE_NOOP("Ping", "Приблизительное время приёма-передачи (мсек):");
inline constexpr const char* kPingErrorsLine =
    QT_TRANSLATE_NOOP("Ping", "В процессе получения пинга возникли ошибки.");

}  // namespace kestrova
