// The ping series: its lines, its summary and the faults of the summary's slots, with a fake
// echo client and a window that records the hand-offs.
#include "nettools/ping_series.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace kestrova {
namespace {

// Hands out replies front first, one per Echo call, and records every host asked for. A test must
// queue a reply before each probe that reaches the client, because Echo takes the front of the
// deque without checking.
class ScriptedEcho : public EchoClient {
public:
    std::deque<EchoReply> replies;
    std::vector<std::string> hosts;
    EchoReply Echo(const std::string& host, std::chrono::milliseconds, std::stop_token) override {
        hosts.push_back(host);
        const EchoReply reply = replies.front();
        replies.pop_front();
        return reply;
    }
};

// Supplies the host text and keeps every line in memo. It flips buttonEnabled and timerRunning as
// the series starts and ends, so a test can see each hand-off.
class RecordingWindow : public PingWindow {
public:
    std::string host = "localhost";
    std::vector<std::string> memo;
    bool buttonEnabled = true;
    bool timerRunning = true;
    bool HostText(std::string& text) override {
        text = host;
        return true;
    }
    bool ClearMemo() override {
        memo.clear();
        return true;
    }
    bool AddLine(const std::string& line) override {
        memo.push_back(line);
        return true;
    }
    bool SeriesStarted() override {
        buttonEnabled = false;
        return true;
    }
    bool SeriesEnded() override {
        buttonEnabled = true;
        timerRunning = false;
        return true;
    }
};

class PingSeriesTest : public ::testing::Test {
protected:
    ScriptedEcho echo;
    RecordingWindow window;
    // Declared after echo, because members are built in declaration order and the series takes the
    // client when it is constructed.
    PingSeries series{echo};

    void Probes(int n) {
        for (int i = 0; i < n; ++i) series.Probe(window, {});
    }
    void Replies(std::initializer_list<EchoReply> replies) {
        echo.replies.insert(echo.replies.end(), replies);
    }
};

TEST_F(PingSeriesTest, FourAnswersEndWithTheSummary) {
    // Each reply is {failed, milliseconds}. The fourth probe ends the series, prints the summary
    // and resets the count. The average is (10+20+30+41)/4 = 25.25, shown as 25.
    Replies({{false, 10}, {false, 20}, {false, 30}, {false, 41}});
    Probes(3);
    EXPECT_FALSE(window.buttonEnabled);
    EXPECT_EQ(series.PingCount(), 3);
    Probes(1);
    const std::vector<std::string> expected{
        "Обмен пакетами с localhost:",
        "ping - 10ms",
        "ping - 20ms",
        "ping - 30ms",
        "ping - 41ms",
        "Пакетов послано - 4",
        "Приблизительное время приёма-передачи (мсек):",
        "Минимальное = 10мсек, Максимальное = 41мсек, Среднее = 25мсек.",
    };
    EXPECT_EQ(window.memo, expected);
    EXPECT_TRUE(window.buttonEnabled);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_EQ(series.PingCount(), 0);
}

TEST_F(PingSeriesTest, FailuresAndTimeOutsGiveTheirLines) {
    // A host that does not resolve: four failures and the error line.
    Replies({{true, 0}, {true, 0}, {true, 0}, {true, 0}});
    Probes(4);
    EXPECT_EQ(window.memo, (std::vector<std::string>{"Обмен пакетами с localhost:", kPingFailedLine,
                                                     kPingFailedLine, kPingFailedLine,
                                                     kPingFailedLine, kPingErrorsLine}));
    EXPECT_TRUE(window.buttonEnabled);
    EXPECT_FALSE(window.timerRunning);

    // A time-out in the middle counts its time in the summary; one at the end ends in errors.
    Replies({{false, 1}, {false, 5003}, {false, 3}, {false, 4}});
    Probes(4);
    EXPECT_EQ(window.memo[2], kPingTimeoutLine);
    EXPECT_EQ(window.memo.back(),
              "Минимальное = 1мсек, Максимальное = 5003мсек, Среднее = 1253мсек.");
    // 5000 also counts as a time-out, and as the last probe it turns the ending into the errors
    // line.
    Replies({{false, 1}, {false, 2}, {false, 3}, {false, 5000}});
    Probes(4);
    EXPECT_EQ(window.memo[4], kPingTimeoutLine);
    EXPECT_EQ(window.memo.back(), kPingErrorsLine);
}

TEST_F(PingSeriesTest, AFailedProbeBringsInNoTimeOfAnEarlierSeries) {
    Replies({{false, 900}, {false, 900}, {false, 900}, {false, 900}});
    Probes(4);
    // The failed second probe leaves its slot empty instead of keeping 900 from the series before.
    // The summary is therefore over 10, 20 and 30 only: 60/3 = 20.
    Replies({{false, 10}, {true, 0}, {false, 20}, {false, 30}});
    Probes(4);
    EXPECT_EQ(window.memo[2], kPingFailedLine);
    EXPECT_EQ(window.memo.back(), "Минимальное = 10мсек, Максимальное = 30мсек, Среднее = 20мсек.");
}

TEST_F(PingSeriesTest, TheHostIsTakenAtTheSeriesStartAndAnEmptyFieldWaits) {
    window.host.clear();
    // With an empty host field a probe does nothing at all: no header, no echo call and no count.
    Probes(2);
    EXPECT_TRUE(window.memo.empty());
    EXPECT_TRUE(echo.hosts.empty());
    EXPECT_EQ(series.PingCount(), 0);

    window.host = "127.0.0.1";
    // There are five replies: four for this series and one for the probe that starts the next
    // series. That series uses the newly typed host, and its header opens a cleared memo.
    Replies({{false, 0}, {false, 0}, {false, 0}, {false, 0}, {false, 0}});
    Probes(1);
    window.host = "example.invalid";  // typed during the series
    Probes(3);
    EXPECT_EQ(echo.hosts, (std::vector<std::string>(4, "127.0.0.1")));
    EXPECT_EQ(window.memo.back(), "Минимальное = 0мсек, Максимальное = 0мсек, Среднее = 0мсек.");
    Probes(1);
    EXPECT_EQ(echo.hosts.back(), "example.invalid");
    EXPECT_EQ(window.memo.front(), "Обмен пакетами с example.invalid:");
}

TEST(PingSummary, AverageRoundsHalfToEven) {
    using Times = std::array<std::optional<std::int64_t>, PingSeries::kProbes>;
    struct Case {
        Times times;
        std::int64_t min, max, average;
    };
    // Only slots that hold a value count toward both the sum and the divisor of the average.
    const Case cases[] = {
        {{10, 20, 30, 41}, 10, 41, 25},                 // 25.25
        {{1, 2, 3, 4}, 1, 4, 2},                        // 2.5 goes to 2
        {{2, 3, 4, 5}, 2, 5, 4},                        // 3.5 goes to 4
        {{0, 0, 0, 3}, 0, 3, 1},                        // 0.75
        {{7, std::nullopt, 8, std::nullopt}, 7, 8, 8},  // 7.5 over the two that answered
    };
    for (const Case& c : cases) {
        const auto summary = Summarise(c.times);
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->minimum, c.min);
        EXPECT_EQ(summary->maximum, c.max);
        EXPECT_EQ(summary->average, c.average);
    }
    // When no slot answered there is no summary at all.
    EXPECT_FALSE(Summarise(Times{}));
}

}  // namespace
}  // namespace kestrova
