// Per-minute pricing: minutes charged at 60, 120 ... seconds, the free threshold, the started
// minute at the end, rate changes, and the texts the window shows.

#include "base/number_format.h"
#include "meter_fixture.h"

namespace kestrova::testing {
namespace {

class MinuteMeter : public MeterTest {
protected:
    // A session of `seconds` seconds followed by the first offline tick.
    void Session(int seconds) {
        Connect();
        Seconds(seconds);
        Disconnect();
        Seconds(1);
    }
};

TEST_F(MinuteMeter, StartedMinuteChargedOnlyWithEveryMin) {
    const struct {
        const char* everyMin;
        const char* noCost;
        int seconds;
        double cost;
    } cases[] = {
        {"0", "0", 59, 0},    // nothing reaches 60 s
        {"1", "0", 59, 1},    // the started minute at the end
        {"0", "0", 60, 1},    // charged at 60 s
        {"1", "0", 120, 3},   // at 60 s, at 120 s and at the end
        {"0", "90", 150, 1},  // 60 s is within the free time; 120 s is charged
        {"1", "90", 150, 2},
        {"1", "90", 59, 0},  // shorter than the free time: free, the end included
        {"1", "90", 90, 0},
        {"1", "90", 91, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("EveryMin ") + c.everyMin + ", NoCost " + c.noCost + ", " +
                     std::to_string(c.seconds) + " s");
        UseProgramFolder(dir.path() / std::to_string(++n));
        Set("General", "EveryMin", c.everyMin);
        Set("Count", "NoCost", c.noCost);
        Start();
        Session(c.seconds);
        EXPECT_DOUBLE_EQ(meter->SessionCost(), c.cost);
        EXPECT_DOUBLE_EQ(meter->MonthCost(), c.cost);
        EXPECT_EQ(meter->SessionSeconds(), c.seconds);
        // The session's end stores the month, so nothing depends on a clean exit.
        EXPECT_DOUBLE_EQ(*Stats().Cost(), c.cost);
        EXPECT_EQ(Stats().Seconds(), c.seconds);
    }
}

// The minute at exactly NoCost seconds is free, whether the session ends, the program closes
// or the month changes there; one second later the started minute is charged.
TEST_F(MinuteMeter, TheSecondAtNoCostIsStillFree) {
    const struct {
        int noCost;
        int seconds;
        double cost;
    } cases[] = {{60, 60, 0}, {60, 61, 1}, {120, 120, 0}, {120, 121, 1}, {90, 90, 0}, {90, 91, 1}};
    enum class End { kOffline, kClose, kMonthChange };
    int n = 0;
    for (const End end : {End::kOffline, End::kClose, End::kMonthChange}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("end " + std::to_string(static_cast<int>(end)) + ", NoCost " +
                         std::to_string(c.noCost) + ", " + std::to_string(c.seconds) + " s");
            UseProgramFolder(dir.path() / std::to_string(++n));
            Set("General", "EveryMin", "1");
            Set("Count", "NoCost", std::to_string(c.noCost));
            // The month ends right after the session's last second.
            clock.Set(2027, 3, 31, 23, 59, 59);
            clock.AdvanceSeconds(1 - c.seconds);
            Start();
            Connect();
            if (end == End::kOffline) {
                Seconds(c.seconds);
                Disconnect();
                Seconds(1);
            } else if (end == End::kClose) {
                Seconds(c.seconds - 1);
                Seconds(1);
                meter->SaveAtClose();
            } else {
                Seconds(c.seconds);  // the last of them is midnight
                ASSERT_EQ(meter->MonthKey(), "4-2027");
            }
            EXPECT_DOUBLE_EQ(*Stats("3-2027").Cost(), c.cost);
            EXPECT_EQ(Stats("3-2027").Seconds(), c.seconds);
            Disconnect();
        }
    }
}

// Closing (or the month ending) while paused: with EveryMin off the unfinished minute is not
// charged, with it on it is; running, the month keeps the minute in progress as it always did.
TEST_F(MinuteMeter, AMinuteUnfinishedWhilePausedIsChargedOnlyWithEveryMin) {
    const struct {
        const char* everyMin;
        bool paused;
        bool monthEnds;  // else the program closes
        double cost;
    } cases[] = {
        {"0", true, false, 1}, {"1", true, false, 2}, {"0", false, false, 2},
        {"0", true, true, 1},  {"1", true, true, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("EveryMin ") + c.everyMin + (c.paused ? ", paused" : "") +
                     (c.monthEnds ? ", the month ends" : ", closed"));
        UseProgramFolder(dir.path() / std::to_string(++n));
        Set("General", "EveryMin", c.everyMin);
        clock.Set(2027, 3, 31, 23, 58, 0);
        Start();
        Connect();
        Seconds(90);  // the minute at 60 s charged, the second one started
        if (c.paused) meter->Pause();
        Seconds(c.monthEnds ? 40 : 5);
        if (!c.monthEnds) meter->SaveAtClose();
        EXPECT_DOUBLE_EQ(*Stats("3-2027").Cost(), c.cost);
    }
}

TEST_F(MinuteMeter, RateChangeMidSessionKeepsChargedMinutes) {
    rates.Append("10:00", "10:02", "2", "Все дни");
    rates.Append("0:00", "23:59", "0,5", "Все дни");
    clock.Set(2027, 3, 10, 10, 0, 30);  // the first row applies from just after 10:00
    Start();
    Connect();
    Seconds(60);  // 10:01:30: one minute at 2
    EXPECT_DOUBLE_EQ(meter->CurrentRate(), 2.0);
    Seconds(60);  // 10:02:30: the second row now; the minute at 120 s is charged at 0.5
    EXPECT_DOUBLE_EQ(meter->CurrentRate(), 0.5);
    EXPECT_DOUBLE_EQ(meter->SessionCost(), 2.5);
    EXPECT_EQ(meter->View().rateText, "Текущая стоимость минуты: 0.50р.");
}

TEST_F(MinuteMeter, TwoSessionsAddUpInTheMonth) {
    Set("Count", "NoCost", "0");
    Start();
    Session(125);  // 2 minutes
    Session(61);   // 1 minute
    EXPECT_DOUBLE_EQ(meter->SessionCost(), 1.0);
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 3.0);
    EXPECT_EQ(meter->MonthSeconds(), 186);
    EXPECT_DOUBLE_EQ(*Stats().Cost(), 3.0);
    EXPECT_EQ(meter->View().monthCost, "3.00");
    EXPECT_EQ(meter->View().sessionCost, "1.00");
}

TEST_F(MinuteMeter, PausedConnectionCountsNothing) {
    Start(/*running=*/false);
    Connect();
    Seconds(120, 5000, 500);
    EXPECT_EQ(meter->MonthSeconds(), 0);
    EXPECT_FALSE(meter->SessionActive());
    EXPECT_TRUE(meter->View().trayAnimating);
    EXPECT_EQ(meter->View().trafficIn, "0 Байт");
    Disconnect();
    Seconds(1);
    EXPECT_FALSE(meter->View().trayAnimating);
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 0);
}

TEST_F(MinuteMeter, PauseInSessionStopsTimeAndTraffic) {
    Start();
    Connect();
    Seconds(30, 1000);
    meter->Pause();
    Seconds(100, 1000);
    EXPECT_EQ(meter->SessionSeconds(), 30);
    EXPECT_EQ(meter->SessionIn(), 30000u);
    meter->Run();
    Seconds(30, 1000);
    EXPECT_EQ(meter->SessionSeconds(), 60);
    EXPECT_EQ(meter->SessionIn(), 60000u);  // goes on from the value at the pause
    EXPECT_DOUBLE_EQ(meter->SessionCost(), 1.0);
}

TEST_F(MinuteMeter, StatusBarAndStatisticsText) {
    Start(true, ',');
    flags.unit = "$.";
    Seconds(1);
    EXPECT_EQ(meter->View().rateText, "Текущая стоимость минуты: 1,00$.");
    Connect();
    Seconds(61, 2048);
    EXPECT_EQ(meter->View().statText,
              "Сеанс:\rСтоимость: 1,00\rВремя: 00:01:01\rПринято: 122,00 КБ\r\r"
              "Общая:\rСтоимость: 1,00\rВремя: 00:01:01\rПринято: 122,00 КБ");
    EXPECT_EQ(meter->View().ip, "10.64.0.2");
    EXPECT_TRUE(meter->View().running);
    Set("Count", "Edn", "1");
    Seconds(1);
    EXPECT_TRUE(meter->View().perMegabyte);
    EXPECT_EQ(meter->View().rateText, "Текущая стоимость мегабайта: 1,00$.");
    EXPECT_EQ(meter->View().monthCost, "1,00");  // the other mode's fields keep their values
}

TEST_F(MinuteMeter, SwitchingTheUnitMidSessionKeepsWhatWasCharged) {
    Start();
    Connect();
    Seconds(180, 1024 * 1024);  // three minutes at 1
    Set("Count", "Edn", "1");
    Seconds(2, 1024 * 1024);  // then two megabytes at 1
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 5.0);
    Set("Count", "Edn", "0");
    Seconds(58, 1024 * 1024);  // back to minutes: the fourth minute at 240 s
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 6.0);
    Disconnect();
    Seconds(1);
    EXPECT_DOUBLE_EQ(*Stats().Cost(), 6.0);
}

TEST_F(MinuteMeter, BadSettingsAreReportedOnceAndDefaultsUsed) {
    Set("Count", "NoCost", "ninety");
    WriteAll(root / "stats" / "3-2027.ini", "[Count]\r\nCost=12;5\r\nSecond=10\r\n");
    Start();
    Connect();
    Seconds(180);
    const auto messages = meter->TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Cost в файле"), std::string::npos);
    EXPECT_NE(messages[1].find("NoCost"), std::string::npos);
    EXPECT_DOUBLE_EQ(meter->SessionCost(), 3.0);  // NoCost read as 0
    Seconds(120);
    EXPECT_TRUE(meter->TakeMessages().empty());
    // Fixed: reported again only when it goes wrong anew.
    Set("Count", "NoCost", "0");
    Seconds(1);
    Set("Count", "NoCost", "x");
    Seconds(1);
    EXPECT_EQ(meter->TakeMessages().size(), 1u);
}

TEST_F(MinuteMeter, CostWrittenWithTheOtherSeparatorIsRead) {
    WriteAll(root / "stats" / "3-2027.ini", "[Count]\r\nCost=12.5\r\n");
    Start(true, ',');
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 12.5);
    EXPECT_EQ(meter->View().monthCost, "12,50");
    EXPECT_TRUE(meter->TakeMessages().empty());
}

TEST_F(MinuteMeter, MoneyKeepsFullPrecision) {
    rates.Append("0:00", "23:59", "0,333", "Все дни");
    Start();
    Connect();
    Seconds(600);  // ten minutes at 0.333 = 3.33, not ten times a rounded 0.33
    EXPECT_NEAR(meter->SessionCost(), 3.33, 1e-9);
    EXPECT_EQ(meter->View().sessionCost, "3.33");
    rates.Clear();
    rates.Append("0:00", "23:59", "1234,567", "Все дни");
    Seconds(60 * 10);
    EXPECT_NEAR(meter->SessionCost(), 3.33 + 12345.67, 1e-6);
    EXPECT_EQ(meter->View().sessionCost, "12349.00");
}

}  // namespace
}  // namespace kestrova::testing
