// The report file: written beside and put in place whole, or not at all.
#include "export/report_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "support/fakes.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

int FilesIn(const fs::path& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(ReportFile, ReplacesAnOldFileKeepingItsPermissions) {
    testing::TempDir dir;
    const fs::path target = dir.path() / "report.HTML";
    ASSERT_FALSE(WriteReportFile(target, "first"));
    EXPECT_EQ(ReadAll(target), "first");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_FALSE(WriteReportFile(target, "second, longer"));
    EXPECT_EQ(ReadAll(target), "second, longer");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesIn(dir.path()), 1);  // no temporary left beside it
}

TEST(ReportFile, ALinkStaysALinkToTheFileReplaced) {
    testing::TempDir dir;
    WriteAll(dir.path() / "real.csv", "old");
    fs::create_symlink(dir.path() / "real.csv", dir.path() / "link.csv");
    ASSERT_FALSE(WriteReportFile(dir.path() / "link.csv", "new"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.csv"));
    EXPECT_EQ(ReadAll(dir.path() / "real.csv"), "new");
}

TEST(ReportFile, RefusalsGiveTheSystemsReasonAndTouchNothing) {
    testing::TempDir dir;
    fs::create_directory(dir.path() / "folder.CSV");
    const auto missing = WriteReportFile(dir.path() / "no such folder" / "r.CSV", "x");
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, std::generic_category().message(ENOENT));
    const auto folder = WriteReportFile(dir.path() / "folder.CSV", "x");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, std::generic_category().message(EISDIR));
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder.CSV"));
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(ReportFile, AReadOnlyFileIsRefusedAsADirectWriteWouldBe) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file; run as a user";
    testing::TempDir dir;
    const fs::path target = dir.path() / "report.csv";
    WriteAll(target, "kept");
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_TRUE(WriteReportFile(target, "new"));
    EXPECT_EQ(ReadAll(target), "kept");
}

TEST(ReportFile, AWriteThatFailsHalfwayLeavesTheOldFileAsItWas) {
    testing::TempDir dir;
    const fs::path target = dir.path() / "report.HTML";
    WriteAll(target, "the old report");
    // Files may grow to 4 KiB only: the write of 64 KiB fails part way, as on a full disk.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto reason = WriteReportFile(target, std::string(65536, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(reason);
    EXPECT_EQ(*reason, std::generic_category().message(EFBIG));
    EXPECT_EQ(ReadAll(target), "the old report");
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

}  // namespace
}  // namespace kestrova
