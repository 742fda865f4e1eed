/*
 * Checks the start-up settings read from a Config.ini written into a temporary folder: the
 * defaults when there is no file, how each key's reader takes its text, and how the run-minimised
 * delay is bounded. ReadAt builds a Settings over the config file found from the folders, then
 * passes both to ReadStartupSettings. Each test writes its files before it reads, so every read
 * sees a fresh folder.
 */
#include <gtest/gtest.h>

#include "base/config_keys.h"
#include "meter/startup_settings.h"
#include "support/fakes.h"

namespace kestrova {
namespace {

// The start-up's settings of the program in `folders`.
StartupSettings ReadAt(const ProgramFolders& folders) {
    Settings settings(config::FileIn(folders), folders);
    return ReadStartupSettings(settings, folders);
}

TEST(StartupSettings, NoConfigFile) {
    testing::TempDir dir;
    const StartupSettings s = ReadAt(ProgramFolders::Beside(dir.path()));
    EXPECT_FALSE(s.running);  // a first start is paused
    EXPECT_FALSE(s.trayIcon);
    EXPECT_FALSE(s.perMegabyte);
    EXPECT_EQ(s.costFormat, 0);
    // Without a MinAuto key the delay is 280 ms, the same value that an out-of-range MinAuto falls
    // back to below.
    EXPECT_EQ(s.runMinimizedDelayMs, 280);
    EXPECT_EQ(s.table, "");
    EXPECT_FALSE(s.logSizeControl);
    EXPECT_FALSE(s.helpFileExists);
}

TEST(StartupSettings, ReadersCompareAsTheyEachDo) {
    testing::TempDir dir;
    testing::WriteAll(dir.path() / "Config.ini",
                      "[General]\r\nTrayIcon=\r\nMinimize=01\r\nStatus=01\r\nTabSave=1\r\n"
                      "Tab=3\r\nMinAuto=0x10\r\nLogSizeEnabled= 1\r\nCostFormat=7\r\n"
                      "Table=/home/u/тарифы.kvtl\r\n[Count]\r\nEdn=2\r\n");
    // An empty help.html is enough for helpFileExists, because only its presence is expected to
    // matter.
    testing::WriteAll(dir.path() / "help.html", "");
    const StartupSettings s = ReadAt(ProgramFolders::Beside(dir.path()));
    EXPECT_TRUE(s.trayIcon);        // present and empty: not "0"
    EXPECT_TRUE(s.minimizeToTray);  // the integer 1
    EXPECT_FALSE(s.running);        // "01" is not "1"
    EXPECT_TRUE(s.restorePage);
    EXPECT_EQ(s.page, 3);
    // MinAuto=0x10 is taken as 16 and stored ten times over: 16 × 10 = 160 ms.
    EXPECT_EQ(s.runMinimizedDelayMs, 160);
    EXPECT_EQ(s.costFormat, 7);
    EXPECT_TRUE(s.perMegabyte);
    EXPECT_EQ(s.table, "/home/u/тарифы.kvtl");
    EXPECT_TRUE(s.helpFileExists);
}

TEST(StartupSettings, RunMinimisedDelayIsHeldToWhatATimerTakes) {
    struct Case {
        const char* minAuto;
        int delayMs;
    };
    // The delay is MinAuto × 10 only while that fits an int. 214748364 × 10 = 2147483640 fits.
    // 214748365 × 10 = 2147483650 passes 2147483647, so it gives 280, as the negative and
    // $-prefixed inputs do. 0 stays 0.
    const Case cases[] = {
        {"214748364", 2147483640}, {"214748365", 280}, {"2147483647", 280}, {"-1", 280},
        {"$FFFFFFFF", 280},        {"0", 0},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        testing::WriteAll(dir.path() / "Config.ini",
                          std::string("[General]\r\nMinAuto=") + c.minAuto + "\r\n");
        EXPECT_EQ(ReadAt(ProgramFolders::Beside(dir.path())).runMinimizedDelayMs, c.delayMs)
            << c.minAuto;
    }
}

}  // namespace
}  // namespace kestrova
