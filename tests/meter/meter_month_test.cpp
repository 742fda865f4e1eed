// The month's file: start, the month change, the close, a deleted file, a missing folder, a
// full disk.

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>

#include "meter_fixture.h"

namespace kestrova::testing {
namespace {

TEST_F(MeterTest, FirstStartOfAMonthCreatesAnEmptyFile) {
    Start();
    EXPECT_EQ(meter->MonthKey(), "3-2027");
    EXPECT_EQ(ReadAll(root / "stats" / "3-2027.ini"), "");
    EXPECT_EQ(meter->View().monthTime, "00:00:00");
    EXPECT_EQ(meter->View().monthCost, "");
}

TEST_F(MeterTest, StartLoadsTheMonth) {
    WriteAll(root / "stats" / "3-2027.ini",
             "[Count]\r\nSecond=3661\r\nCost=7,25\r\nTotalTraficIn=5000\r\nTotalTraficOut=600\r\n");
    Start();
    EXPECT_EQ(meter->View().monthTime, "01:01:01");
    EXPECT_EQ(meter->View().monthCost, "7.25");
    EXPECT_EQ(meter->View().monthTrafficCost, "7.25");
    EXPECT_EQ(meter->View().monthTrafficIn, "4.88 КБ");
    Connect();
    Seconds(60, 100);
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 8.25);
    EXPECT_EQ(Stats().Seconds(), 3721);
}

TEST_F(MeterTest, NegativeSecondsOfADamagedFileReadAsZero) {
    WriteAll(root / "stats" / "3-2027.ini", "[Count]\r\nSecond=-5\r\n");
    Start();
    EXPECT_EQ(meter->View().monthTime, "00:00:00");
}

// The largest count a file can hold stays the largest: it never wraps to a negative one.
TEST_F(MeterTest, SecondsAtTheLargestCountStopThere) {
    WriteAll(root / "stats" / "3-2027.ini", "[Count]\r\nSecond=2147483647\r\n");
    Start();
    Connect();
    Seconds(2);
    EXPECT_EQ(meter->MonthSeconds(), 2147483647);
    EXPECT_EQ(Stats().Seconds(), 2147483647);
}

TEST_F(MeterTest, MissingStatsFolderIsCreatedAndDeletedFileComesBack) {
    std::filesystem::remove_all(root / "stats");
    Start();
    EXPECT_TRUE(std::filesystem::exists(root / "stats" / "3-2027.ini"));
    Connect();
    Seconds(5);
    std::filesystem::remove(root / "stats" / "3-2027.ini");
    meter->MonthCheck();
    EXPECT_TRUE(std::filesystem::exists(root / "stats" / "3-2027.ini"));
    Seconds(1);
    EXPECT_EQ(Stats().Seconds(), 6);
    EXPECT_TRUE(meter->TakeMessages().empty());
}

// With a folder watch the disk is looked at only when the watch saw a removal.
TEST_F(MeterTest, DeletedFileComesBackWhenTheWatchSawIt) {
    FakeFolderWatch watch;
    statsWatch = &watch;
    Start(false);
    ASSERT_EQ(watch.watched, std::vector<std::filesystem::path>{root / "stats"});
    const std::filesystem::path file = root / "stats" / "3-2027.ini";
    std::filesystem::remove(file);
    meter->MonthCheck();
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing seen, nothing looked at
    watch.removed = true;
    meter->MonthCheck();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(watch.watched.size(), 2u);  // renewed: the folder may have been re-created
    std::filesystem::remove_all(root / "stats");
    watch.removed = true;
    meter->MonthCheck();
    EXPECT_TRUE(std::filesystem::exists(file));
}

// The file is kept open between ticks; one moved in over it takes the next tick's figures.
TEST_F(MeterTest, AFileMovedInOverTheMonthFileTakesTheNextTick) {
    FakeFolderWatch watch;
    statsWatch = &watch;
    Start();
    Connect();
    Seconds(5);
    const std::filesystem::path file = root / "stats" / "3-2027.ini";
    const std::filesystem::path moved = root / "restored.ini";
    std::filesystem::copy_file(file, moved);
    std::filesystem::rename(moved, file);
    watch.removed = true;
    meter->MonthCheck();  // the window's tick starts with it
    Seconds(1);
    EXPECT_EQ(Stats().Seconds(), 6);
}

TEST_F(MeterTest, MillisecondsToTheNextMonthByTheClock) {
    const struct {
        int year, month, day, hour, minute, second, ms;
        std::int64_t left;
    } cases[] = {
        {2027, 3, 31, 23, 59, 59, 999, 1},           {2027, 3, 31, 23, 59, 0, 0, 60'000},
        {2027, 2, 28, 0, 0, 0, 0, 86'400'000},        // not a leap year
        {2028, 2, 28, 12, 0, 0, 0, 129'600'000},      // a leap year: the 29th follows
        {2027, 12, 31, 0, 0, 0, 0, 86'400'000},       // into the next year
        {2027, 3, 1, 0, 0, 0, 0, 31LL * 86'400'000},  // the month's first moment
    };
    Start(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        clock.Set(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms);
        EXPECT_EQ(meter->MillisecondsToNextMonth(), c.left);
    }
}

TEST_F(MeterTest, UnwritableStatsIsReportedOnce) {
    std::filesystem::remove_all(root / "stats");
    WriteAll(root / "stats", "a file where the folder should be");
    Start();
    Connect();
    Seconds(30);
    const auto messages = meter->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Не удаётся записать статистику в файл " +
                               (root / "stats" / "3-2027.ini").string() + ": " +
                               (root / "stats").string() +
                               " не является папкой.\nСчётчик продолжает работать: показания "
                               "хранятся в памяти и будут записаны, как только запись станет "
                               "возможна.");
    EXPECT_EQ(meter->MonthSeconds(), 30);  // the meter goes on
}

// A full disk: said once, in Russian, and the figures are written whole when room returns.
// The program's folder is a tiny disk of its own (root only, in a mount namespace of this
// test's process).
TEST_F(MeterTest, AFullDiskIsSaidOnceAndTheFiguresAreWrittenWhenRoomReturns) {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "needs root and a mount namespace of its own";
    const auto disk = dir.path() / "disk";
    std::filesystem::create_directories(disk);
    ASSERT_EQ(::mount("kestrova-full", disk.c_str(), "tmpfs", 0, "size=64k"), 0);
    UseProgramFolder(disk);
    Start();
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    Connect();
    Seconds(30, 1000);
    const auto messages = meter->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Не удаётся записать статистику в файл " + Stats().Path().string() +
                               ": на диске нет свободного места.\nСчётчик продолжает работать: "
                               "показания хранятся в памяти и будут записаны, как только на "
                               "диске освободится место.");
    EXPECT_EQ(meter->MonthSeconds(), 30);

    std::filesystem::remove(disk / "filler");
    Seconds(1, 1000);
    EXPECT_EQ(Stats().Seconds(), 31);
    EXPECT_TRUE(meter->TakeMessages().empty());
    meter->SaveAtClose();
    EXPECT_EQ(Stats().TrafficIn(), 31000u);
    meter.reset();
    ::umount2(disk.c_str(), MNT_DETACH);
}

TEST_F(MeterTest, CloseChargesTheStartedMinuteAndStoresTheMonth) {
    const struct {
        int seconds;
        double cost;
    } cases[] = {{90, 2.0}, {120, 2.0}, {30, 1.0}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        UseProgramFolder(dir.path() / std::to_string(++n));
        Start();
        Connect(10 + n);
        Seconds(c.seconds, 1000, 10);
        meter->SaveAtClose();
        EXPECT_DOUBLE_EQ(*Stats().Cost(), c.cost);
        EXPECT_EQ(Stats().TrafficIn(), static_cast<std::uint64_t>(c.seconds) * 1000);
        EXPECT_EQ(Stats().TrafficOut(), static_cast<std::uint64_t>(c.seconds) * 10);
        EXPECT_EQ(synced.back(), root / "stats" / "3-2027.ini");
        online = false;
    }
}

TEST_F(MeterTest, CloseWithinTheFreeTimeChargesNothing) {
    Set("Count", "NoCost", "90");
    Start();
    Connect();
    Seconds(45);
    meter->SaveAtClose();
    EXPECT_DOUBLE_EQ(*Stats().Cost(), 0.0);
}

TEST_F(MeterTest, MonthChangeMidSession) {
    clock.Set(2027, 3, 31, 23, 58, 30);
    WriteAll(root / "stats" / "3-2027.ini", "[Count]\r\nSecond=1000\r\nCost=10,5\r\n");
    Start(true, ',');
    Connect();
    Seconds(120, 1000, 100);  // midnight passes 90 s in, then 30 s of April
    // The finished month keeps all its figures, the started second minute included.
    EXPECT_EQ(Stats("3-2027").Seconds(), 1090);
    EXPECT_DOUBLE_EQ(*Stats("3-2027").Cost(), 12.5);
    EXPECT_EQ(Stats("3-2027").TrafficIn(), 90000u);
    EXPECT_EQ(Stats("3-2027").TrafficOut(), 9000u);
    EXPECT_NE(ReadAll(root / "stats" / "3-2027.ini").find("Cost=12,5"), std::string::npos);
    // The new month starts from zero; the session goes on.
    EXPECT_EQ(meter->MonthKey(), "4-2027");
    EXPECT_EQ(meter->MonthSeconds(), 30);
    EXPECT_EQ(meter->SessionSeconds(), 30);
    EXPECT_EQ(meter->MonthIn() + meter->SessionIn(), 30000u);
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 0.0);
    EXPECT_TRUE(meter->SessionActive());
    Seconds(30, 1000, 100);
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 1.0);
    Disconnect();
    Seconds(1);
    EXPECT_EQ(Stats("4-2027").Seconds(), 60);
    EXPECT_DOUBLE_EQ(*Stats("4-2027").Cost(), 1.0);
    EXPECT_EQ(Stats("4-2027").TrafficIn(), 60000u);
    EXPECT_EQ(Stats("3-2027").Seconds(), 1090);  // final once the month has changed
}

// The same month a year later is another month: the year is part of the month's key.
TEST_F(MeterTest, ClockMovedByExactlyOneYear) {
    Start();
    Connect();
    Seconds(120);
    clock.Set(2028, 3, 10, 10, 2, 0);
    Seconds(60);
    EXPECT_EQ(meter->MonthKey(), "3-2028");
    // The second that saw the clock move closes March 2027, with its started minute.
    EXPECT_EQ(Stats("3-2027").Seconds(), 121);
    EXPECT_DOUBLE_EQ(*Stats("3-2027").Cost(), 3.0);
    EXPECT_EQ(meter->MonthSeconds(), 59);
    Disconnect();
    Seconds(1);
    EXPECT_EQ(Stats("3-2028").Seconds(), 59);
}

// Config.ini and the month's file may be links to files elsewhere: a write at a new size
// replaces the file the link points to, and the link stays.
TEST_F(MeterTest, LinkedFilesStayLinks) {
    const auto elsewhere = dir.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    WriteAll(elsewhere / "Config.ini", "[General]\r\n");
    WriteAll(elsewhere / "month.ini", "[Count]\r\n");
    std::filesystem::create_symlink(elsewhere / "Config.ini", root / "Config.ini");
    std::filesystem::create_symlink(elsewhere / "month.ini", root / "stats" / "3-2027.ini");
    Start();  // writes Status=1
    Connect();
    Seconds(61);
    for (const char* name : {"Config.ini", "stats/3-2027.ini"})
        EXPECT_TRUE(std::filesystem::is_symlink(root / name)) << name;
    EXPECT_NE(ReadAll(elsewhere / "Config.ini").find("Status=1"), std::string::npos);
    EXPECT_EQ(MonthStatsFile(elsewhere / "month.ini").Seconds(), 61);
    EXPECT_DOUBLE_EQ(*MonthStatsFile(elsewhere / "month.ini").Cost(), 1.0);
}

TEST_F(MeterTest, MonthChangePerMegabyteRestartsTheCosts) {
    Set("Count", "Edn", "1");
    clock.Set(2027, 12, 31, 23, 59, 50);
    Start();
    Connect();
    Seconds(20, 1024 * 1024);
    EXPECT_DOUBLE_EQ(*Stats("12-2027").Cost(), 10.0);
    EXPECT_EQ(meter->MonthKey(), "1-2028");
    EXPECT_DOUBLE_EQ(meter->MonthCost(), 10.0);
    EXPECT_DOUBLE_EQ(meter->SessionCost(), 10.0);
}

}  // namespace
}  // namespace kestrova::testing
