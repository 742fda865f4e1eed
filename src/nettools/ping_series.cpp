/*
 * Runs a ping series of four probes, one per Probe call, and builds the memo's lines. The first
 * call of a series clears the memo, writes the start line and marks the series started. Each call
 * sends one echo and writes its line, and the fourth resets the count and writes the summary or
 * the error line. Summarise turns the recorded times into minimum, maximum and a rounded average.
 */
#include "nettools/ping_series.h"

#include <algorithm>

#include "base/words.h"

namespace kestrova {

std::string PingStartLine(const std::string& host) {
    return Filled(Word("Ping", "Обмен пакетами с %1:"), {host});
}

std::string PingReplyLine(std::int64_t ms) {
    return "ping - " + std::to_string(ms) + "ms";
}

std::string PingSummaryLine(const PingSummary& summary) {
    return Filled(Word("Ping", "Минимальное = %1мсек, Максимальное = %2мсек, Среднее = %3мсек."),
                  {std::to_string(summary.minimum), std::to_string(summary.maximum),
                   std::to_string(summary.average)});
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
    // Past this point n is at least 1, since summary is set only when a time was counted, so the
    // division below never divides by zero.
    if (!summary) return summary;
    // Round half to even: 10 / 4 gives 2, 14 / 4 gives 4.
    std::int64_t average = sum / n;
    // Twice the remainder is compared with n: more than n rounds up, exactly n is a half. For a
    // sum of 15 over 4 probes, 15 / 4 is 3 and twiceRest 6 > 4, so the average is 4.
    const std::int64_t twiceRest = 2 * (sum % n);
    if (twiceRest > n || (twiceRest == n && average % 2 != 0)) ++average;
    summary->average = average;
    return summary;
}

void PingSeries::Probe(PingWindow& window, std::stop_token stop) {
    std::string host;
    // An empty host field or a refused hand-off ends the call before count_ changes, so no probe
    // of the series is used up.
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
        window.AddLine(Word("Ping", kPingFailedLine));
    } else {
        // A reply at or above the timeout is still stored and counted in the summary; only a
        // failed probe leaves its slot empty.
        times_[static_cast<std::size_t>(probe - 1)] = reply.ms;
        answered = reply.ms < kTimeout.count();
        window.AddLine(answered ? PingReplyLine(reply.ms) : Word("Ping", kPingTimeoutLine));
    }
    if (probe < kProbes) return;

    count_ = 0;
    const auto summary = Summarise(times_);
    // answered reflects only the fourth probe, so earlier answers alone do not bring the summary.
    if (answered && summary) {
        window.SeriesEnded();
        window.AddLine(Word("Ping", kPingSentLine));
        window.AddLine(Word("Ping", kPingTimesLine));
        window.AddLine(PingSummaryLine(*summary));
    } else {
        window.AddLine(Word("Ping", kPingErrorsLine));
        window.SeriesEnded();
    }
}

}  // namespace kestrova
