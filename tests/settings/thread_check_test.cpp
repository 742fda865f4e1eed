// The thread checks: an object of the window thread called from another thread is named; one
// the tick owns passes under the meter lock and fails without it, on either thread; one the
// window thread changes and the tick reads passes on the window thread or under the lock.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/settings.h"
#include "base/temp_folder.h"
#include "base/thread_check.h"

namespace kestrova {
namespace {

std::vector<std::string> failures;

void Note(const char* object, const char* rule) {
    failures.push_back(std::string(object) + ": " + rule);
}

class ThreadCheckTest : public ::testing::Test {
protected:
    ThreadCheckTest() {
        failures.clear();
        thread_check::SetWindowThread(std::this_thread::get_id());
        before_ = thread_check::SetFailureHandler(&Note);
    }
    ~ThreadCheckTest() override {
        thread_check::SetFailureHandler(before_);
        thread_check::SetWindowThread({});
    }

    // Runs `call` on a thread of its own, as the tick does, holding the lock or not.
    template <typename Call>
    static void Apart(bool holdingLock, Call call) {
        std::thread([&] {
            thread_check::NoteLockHeld(holdingLock);
            call();
            thread_check::NoteLockHeld(false);
        }).join();
    }

    thread_check::FailureHandler before_ = nullptr;
};

TEST_F(ThreadCheckTest, TheRulesNameTheObjectCalledFromTheWrongThread) {
    thread_check::WindowThreadOnly("Window");
    thread_check::WindowThreadOrMeterLock("Read");
    Apart(true, [] { thread_check::WindowThreadOrMeterLock("Read"); });
    Apart(true, [] { thread_check::UnderMeterLock("Owned"); });
    thread_check::NoteLockHeld(true);
    thread_check::UnderMeterLock("Owned");
    thread_check::NoteLockHeld(false);
    EXPECT_TRUE(failures.empty());

    Apart(true, [] { thread_check::WindowThreadOnly("Window"); });
    Apart(false, [] { thread_check::WindowThreadOrMeterLock("Read"); });
    Apart(false, [] { thread_check::UnderMeterLock("Owned"); });
    thread_check::UnderMeterLock("Owned");  // the window thread without the lock
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "Window: window thread only", "Read: window thread or meter lock",
                            "Owned: under the meter lock", "Owned: under the meter lock"}));

    // No window thread named (a program without a tick apart): nothing is checked.
    thread_check::SetWindowThread({});
    Apart(false, [] { thread_check::WindowThreadOnly("Window"); });
    Apart(false, [] { thread_check::UnderMeterLock("Owned"); });
    EXPECT_EQ(failures.size(), 4U);
}

TEST_F(ThreadCheckTest, TheSettingsAreReadUnderTheLockAndToldOnTheWindowThread) {
#if !(defined(KESTROVA_THREAD_CHECKS) && KESTROVA_THREAD_CHECKS)
    GTEST_SKIP() << "the thread checks are compiled out of this build (KESTROVA_THREAD_CHECKS)";
#else
    testing::TempFolder folder;
    Settings settings(folder.Path() / "Config.ini", ProgramFolders::Beside(folder.Path()));
    settings.Refresh();
    Apart(true, [&] {
        settings.Integer(setting::PeriodStart);
        settings.Stale();
    });
    EXPECT_TRUE(failures.empty());

    // The tick telling the settings' listeners, and a read without the lock.
    Apart(true, [&] { settings.Refresh(); });
    Apart(false, [&] { settings.Flag(setting::Edn); });
    EXPECT_EQ(failures, (std::vector<std::string>{"Settings: window thread only",
                                                  "Settings: window thread or meter lock"}));
#endif
}

TEST(ThreadCheckDeathTest, ABrokenRuleStopsTheProgramNamingTheObject) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            thread_check::SetWindowThread(std::this_thread::get_id());
            std::thread([] { thread_check::WindowThreadOnly("TrayController"); }).join();
        },
        "thread check: TrayController is window thread only, called from another thread");
}

}  // namespace
}  // namespace kestrova
