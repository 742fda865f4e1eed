#include "nettools/ping_series.h"

#include <algorithm>

namespace kestrova {

std::string PingStartLine(const std::string& host) {
    return "Обмен пакетами с " + host + ":";
}

std::string PingReplyLine(std::int64_t ms) {
    return "ping - " + std::to_string(ms) + "ms";
}

std::string PingSummaryLine(const PingSummary& summary) {
    return "Минимальное = " + std::to_string(summary.minimum) +
           "мсек, Максимальное = " + std::to_string(summary.maximum) +
           "мсек, Среднее = " + std::to_string(summary.average) + "мсек.";
}

std::optional<PingSummary> Summarise(
    const std::array<std::optional<std::int64_t>, PingSeries::kProbes>& times) {
    std::optional<PingSummary> summary;
    std::int64_t sum = 0;
    std::int64_t n = 0;
    for (const auto& time : times) {
        if (!time) continue;
        if (!summary) summary = PingSummary{*time, *time, 0};
        summary->minimum = std::min(summary->minimum, *time);
        summary->maximum = std::max(summary->maximum, *time);
        sum += *time;
        ++n;
    }
    if (!summary) return summary;
    // Round half to even: 10 / 4 gives 2, 14 / 4 gives 4.
    std::int64_t average = sum / n;
    const std::int64_t twiceRest = 2 * (sum % n);
    if (twiceRest > n || (twiceRest == n && average % 2 != 0)) ++average;
    summary->average = average;
    return summary;
}

void PingSeries::Probe(PingWindow& window, std::stop_token stop) {
    std::string host;
    if (!window.HostText(host) || host.empty()) return;
    if (count_ == 0) {
        // A new series: nothing of an earlier one is counted in it.
        times_ = {};
        host_ = host;
        if (!window.ClearMemo() || !window.AddLine(PingStartLine(host_)) || !window.SeriesStarted())
            return;
    }
    const int probe = ++count_;
    const EchoReply reply = client_.Echo(host_, kTimeout, stop);
    bool answered = false;
    if (reply.failed) {
        window.AddLine(kPingFailedLine);
    } else {
        times_[static_cast<std::size_t>(probe - 1)] = reply.ms;
        answered = reply.ms < kTimeout.count();
        window.AddLine(answered ? PingReplyLine(reply.ms) : std::string(kPingTimeoutLine));
    }
    if (probe < kProbes) return;

    count_ = 0;
    const auto summary = Summarise(times_);
    if (answered && summary) {
        window.SeriesEnded();
        window.AddLine(kPingSentLine);
        window.AddLine(kPingTimesLine);
        window.AddLine(PingSummaryLine(*summary));
    } else {
        window.AddLine(kPingErrorsLine);
        window.SeriesEnded();
    }
}

}  // namespace kestrova
