#include "publish/change_watch_loop.h"

#include <gtest/gtest.h>

#include <deque>

namespace kestrova {
namespace {

using std::chrono::milliseconds;
using Woken = ChangeWait::Woken;

// A scripted wait on a clock of its own: each step says how long it takes and what it wakes
// for; the last step makes the reader go.
class ScriptedWait : public ChangeWait {
public:
    struct Step {
        milliseconds after;
        Woken woken;
    };
    explicit ScriptedWait(std::deque<Step> steps) : steps_(std::move(steps)) {}
    Woken Wait(milliseconds atMost) override {
        asked.push_back(atMost);
        if (steps_.empty()) return Woken::ReaderGone;
        Step step = steps_.front();
        steps_.pop_front();
        // A wait ends at its limit at the latest, with nothing to tell.
        if (step.after > atMost) {
            now += atMost;
            steps_.push_front({step.after - atMost, step.woken});
            return Woken::TimedOut;
        }
        now += step.after;
        return step.woken;
    }
    std::chrono::steady_clock::time_point now{};
    std::vector<milliseconds> asked;

private:
    std::deque<Step> steps_;
};

struct Printed {
    milliseconds at;
    std::string line;
    friend bool operator==(const Printed&, const Printed&) = default;
};

// The line at once; nothing while the figures stand still, however often a file is touched or
// the idle time passes; a change printed at once when the last line is a second old, and two
// changes within a second gathered into one line a second after the last.
TEST(ChangeWatch, OneLinePerChangeAtMostOncePerSecond) {
    ScriptedWait wait({
        {milliseconds(60000), Woken::TimedOut},  // idle: looks again, the same line
        {milliseconds(500), Woken::Changed},     // a file touched, the figures the same
        {milliseconds(5000), Woken::Changed},    // changed: "b"
        {milliseconds(200), Woken::Changed},     // "c" comes 0.2 s after "b" ...
        {milliseconds(100), Woken::Changed},     // ... and "d" 0.3 s after: only "d", at 1 s
        {milliseconds(5000), Woken::TimedOut},
    });
    std::vector<Printed> printed;
    const auto start = wait.now;
    // The figures as the files hold them at each moment.
    const auto figures = [&] {
        const auto at = std::chrono::duration_cast<milliseconds>(wait.now - start).count();
        return std::string(at < 65500 ? "a" : at < 65700 ? "b" : at < 65800 ? "c" : "d");
    };
    const bool ended = RunChangeWatch(
        wait, figures,
        [&](const std::string& line) {
            printed.push_back({std::chrono::duration_cast<milliseconds>(wait.now - start), line});
            return true;
        },
        [&] { return wait.now; });
    EXPECT_TRUE(ended);
    const std::vector<Printed> expected = {
        {milliseconds(0), "a"}, {milliseconds(65500), "b"}, {milliseconds(66500), "d"}};
    EXPECT_EQ(printed, expected);
    // Never woken sooner than it asked to be without a change: no polling.
    for (const milliseconds asked : wait.asked) EXPECT_GE(asked, milliseconds(1));
}

TEST(ChangeWatch, EndsWhenThePrintFails) {
    ScriptedWait wait({{milliseconds(2000), Woken::Changed}});
    int made = 0;
    int prints = 0;
    EXPECT_FALSE(RunChangeWatch(
        wait, [&] { return std::to_string(made++); },
        [&](const std::string&) { return ++prints == 1; }, [&] { return wait.now; }));
    EXPECT_EQ(prints, 2);
}

}  // namespace
}  // namespace kestrova
