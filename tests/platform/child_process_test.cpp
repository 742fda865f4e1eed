// The one way this program starts another: an argument list with no shell, an environment of
// its own, output up to a limit, and a time-out or a stop that kills it.
#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <thread>

namespace kestrova {
namespace {

using namespace std::chrono_literals;

// /bin/echo gets shell metacharacters as literal words, so nothing is expanded or run.
TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAreWithOnlyItsOwnEnvironment) {
    const ProcessResult echoed =
        RunProcess({.arguments = {"/bin/echo", "$(id)", "a b", "; rm -rf x", "`true`"}});
    EXPECT_TRUE(echoed.ExitedWith(0));
    EXPECT_EQ(echoed.output, "$(id) a b ; rm -rf x `true`\n");

    ::setenv("KESTROVA_SECRET", "leaked", 1);
    // The child sees only LC_ALL and PATH, so the variable set in this process does not reach it.
    const ProcessResult env = RunProcess({.arguments = {"/usr/bin/env"}});
    ::unsetenv("KESTROVA_SECRET");
    EXPECT_EQ(env.output, "LC_ALL=C\nPATH=/usr/bin:/bin\n");

    const ProcessResult failing = RunProcess({.arguments = {"/bin/sh", "-c", "exit 3"}});
    EXPECT_TRUE(failing.ExitedWith(3));
    // A program that cannot be run reports started as false rather than an exit code.
    EXPECT_FALSE(RunProcess({.arguments = {"/nonexistent/program"}}).started);
}

TEST(ChildProcess, OutputIsCutAtItsLimitAndAHangingProgramIsKilled) {
    const ProcessResult flood = RunProcess(
        {.arguments = {"/usr/bin/head", "-c", "100000", "/dev/zero"}, .outputLimit = 1000});
    // head writes 100000 bytes but only 1000 are kept; exiting with 0 shows the rest was still
    // drained.
    EXPECT_TRUE(flood.ExitedWith(0));  // read to its end, not left blocked on a full pipe
    EXPECT_EQ(flood.output.size(), 1000u);

    const auto start = std::chrono::steady_clock::now();
    // A 200 ms timeout on a 30 s sleep; the 10 s bound below is deliberately loose.
    const ProcessResult hanging = RunProcess({.arguments = {"/bin/sleep", "30"}, .timeout = 200ms});
    EXPECT_TRUE(hanging.killed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);

    std::stop_source stop;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(100ms);
        stop.request_stop();
    });
    // The stop comes from another thread after about 100 ms, long before the 30 s timeout.
    const ProcessResult stopped =
        RunProcess({.arguments = {"/bin/sleep", "30"}, .timeout = 30s}, stop.get_token());
    stopper.join();
    EXPECT_TRUE(stopped.killed);
    EXPECT_FALSE(stopped.ExitedWith(0));
}

TEST(ChildProcess, AStartedProgramIsReapedOnceItEnds) {
    int error = 0;
    const pid_t child = StartProcess({"/bin/true"}, error);
    ASSERT_GT(child, 0);
    EXPECT_EQ(error, 0);
    // One deadline is shared by both polling loops, checked every 10 ms.
    const auto until = std::chrono::steady_clock::now() + 10s;
    ProcessEnd end = ProcessEnd::Running;
    while ((end = ReapProcess(child)) == ProcessEnd::Running &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(end, ProcessEnd::Succeeded);
    const pid_t failing = StartProcess({"/bin/false"}, error);
    ASSERT_GT(failing, 0);
    while ((end = ReapProcess(failing)) == ProcessEnd::Running &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(end, ProcessEnd::Failed);
    // Failure to start gives -1 and a non-zero error.
    EXPECT_EQ(StartProcess({"/nonexistent/program"}, error), -1);
    EXPECT_NE(error, 0);
}

}  // namespace
}  // namespace kestrova
