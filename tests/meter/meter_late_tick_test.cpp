// Late ticks: the seconds online are counted by the monotonic clock between ticks, so a tick
// held out for a while makes up what it missed, priced as if each second had had its own tick.

#include "meter_fixture.h"

namespace kestrova::testing {
namespace {

class LateTickMeter : public MeterTest {
protected:
    // One tick `ms` after the last one, with `inBytes` received meanwhile.
    void TickAfter(int ms, std::uint64_t inBytes = 0) {
        clock.Advance(std::chrono::milliseconds(ms));
        if (online) interfaces.Link(LastLink()).inOctets += inBytes;
        meter->Tick();
        meter->MonthCheck();
    }
};

// The seconds each tick adds, the ticks coming after the first counted one at the gaps given.
TEST_F(LateTickMeter, EachTickCountsTheWholeSecondsSinceTheLastCounted) {
    const struct {
        const char* what;
        std::vector<int> gapsMs;
        std::vector<int> counted;  // the session's seconds after each tick
    } cases[] = {
        {"on time", {1000, 1000, 1000}, {2, 3, 4}},
        {"a little early or late, one each", {990, 1010, 1400, 600, 1000}, {2, 3, 4, 5, 6}},
        {"held out 2.4 s", {3400, 1000, 1000}, {4, 5, 6}},
        {"late, then the next on the grid evens out", {1600, 400, 1000}, {3, 3, 4}},
        {"held out a minute", {60000, 1000}, {61, 62}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseProgramFolder(dir.path() / std::to_string(++n));
        Start();
        Connect();
        TickAfter(1000);  // the first tick online counts one second
        ASSERT_EQ(meter->SessionSeconds(), 1);
        std::vector<int> counted;
        for (const int gap : c.gapsMs) {
            TickAfter(gap);
            counted.push_back(meter->SessionSeconds());
        }
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(meter->MonthSeconds(), c.counted.back());
        EXPECT_EQ(Stats().Seconds(), c.counted.back());
    }
}

// Only seconds between two ticks that both counted are made up: the time a tick found the
// machine offline or the meter paused is never counted, nor the time before a session's
// first tick, however late it came.
TEST_F(LateTickMeter, NothingIsMadeUpAcrossATickThatCountedNothing) {
    Start();
    Connect();
    TickAfter(1000);
    online = false;
    TickAfter(1000);
    EXPECT_FALSE(meter->SessionActive());
    online = true;
    TickAfter(5000);  // the link came back somewhere in these five seconds
    EXPECT_EQ(meter->SessionSeconds(), 1);
    TickAfter(1000);
    meter->Pause();
    TickAfter(4000);
    meter->Run();
    TickAfter(4000);
    EXPECT_EQ(meter->SessionSeconds(), 3);
    TickAfter(2000);
    EXPECT_EQ(meter->SessionSeconds(), 5);
    EXPECT_EQ(meter->MonthSeconds(), 6);
}

// The clock set by hand moves no monotonic time: no second is made up for it.
TEST_F(LateTickMeter, TheDateSetByHandCountsNothing) {
    Start();
    Connect();
    TickAfter(1000);
    clock.Set(2027, 3, 10, 15, 0, 0);  // five hours on
    TickAfter(1000);
    EXPECT_EQ(meter->SessionSeconds(), 2);
}

// The seconds a late tick makes up are priced by the rate at their own time: the minute at
// 60 s at the rate of 10:01:30, the one at 120 s at that of 10:02:30.
TEST_F(LateTickMeter, MadeUpMinutesArePricedAtTheirOwnTime) {
    rates.Append("10:00", "10:02", "2", "Все дни");
    rates.Append("0:00", "23:59", "0,5", "Все дни");
    Set("Count", "NoCost", "0");
    clock.Set(2027, 3, 10, 10, 0, 30);
    Start();
    Connect();
    TickAfter(1000);    // 10:00:31, the session's first second
    TickAfter(149000);  // 10:03:00, 150 s
    EXPECT_EQ(meter->SessionSeconds(), 150);
    EXPECT_DOUBLE_EQ(meter->SessionCost(), 2.5);
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 2.5);
    EXPECT_DOUBLE_EQ(meter->CurrentRate(), 0.5);
}

// A late tick's minutes and bytes reach the same figures as ticks on time would: by the minute
// with the free threshold and the started minute, and by the megabyte.
TEST_F(LateTickMeter, MadeUpSecondsCostWhatTicksOnTimeWould) {
    const struct {
        const char* edn;
        const char* noCost;
    } modes[] = {{"0", "0"}, {"0", "90"}, {"1", "0"}};
    int n = 0;
    for (const auto& mode : modes) {
        SCOPED_TRACE(std::string("Edn ") + mode.edn + ", NoCost " + mode.noCost);
        rates.Clear();
        rates.Append("0:00", "23:59", "0,3", "Все дни");
        double onTime = 0, late = 0;
        for (const bool held : {false, true}) {
            UseProgramFolder(dir.path() / std::to_string(++n));
            Set("Count", "Edn", mode.edn);
            Set("Count", "NoCost", mode.noCost);
            Set("General", "EveryMin", "1");
            Start();
            Connect();
            TickAfter(1000, 100000);
            if (held) {
                TickAfter(125000, 125 * 100000);
                TickAfter(5000, 5 * 100000);
            } else {
                for (int i = 0; i < 130; ++i) TickAfter(1000, 100000);
            }
            EXPECT_EQ(meter->SessionSeconds(), 131);
            EXPECT_EQ(meter->SessionIn(), 131u * 100000);
            Disconnect();
            TickAfter(1000);
            (held ? late : onTime) = meter->MonthCost();
            EXPECT_NEAR(*Stats().Cost(), meter->MonthCost(), 0.005);  // stored to the kopeck
        }
        EXPECT_GT(onTime, 0);
        EXPECT_NEAR(late, onTime, 1e-9);
    }
}

}  // namespace
}  // namespace kestrova::testing
