// The report file: written beside and put in place whole, or not at all.
#include "export/report_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "base/atomic_file.h"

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

constexpr uid_t kNobody = 65534;

// `work` run in a child process as the user nobody (the test runs as root in CI, and root may
// write anything); its answer, or -1 when the child could not become nobody.
int AsNobody(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        ::_exit(work() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 2 ? -1 : WEXITSTATUS(status);
}

TEST(ReportFile, AReadOnlyFileIsRefusedAsADirectWriteWouldBe) {
    testing::TempDir dir;
    const fs::path target = dir.path() / "report.csv";
    WriteAll(target, "kept");
    fs::permissions(target, fs::perms::owner_read);
    const auto refused = [&] {
        const auto reason = WriteReportFile(target, "new");
        return reason && *reason == std::generic_category().message(EACCES);
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(refused());
    } else {
        // As an ordinary user who owns the file and its folder.
        ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(AsNobody(refused), 1);
    }
    EXPECT_EQ(ReadAll(target), "kept");
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

// In a sticky folder anyone may write to (/tmp), another user's link named as the report is a
// trap (report.html -> ~victim/.bashrc): refused with a reason, and nothing is written through
// it. The user's own link there is followed as anywhere else.
TEST(ReportFile, AnotherUsersLinkInASharedFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link of another user";
    testing::TempDir dir;
    const fs::path shared = dir.path() / "tmp";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path victim = dir.path() / "bashrc";
    WriteAll(victim, "the victim's file");
    fs::create_symlink(victim, shared / "report.html");
    ASSERT_EQ(::lchown((shared / "report.html").c_str(), kNobody, kNobody), 0);

    const auto reason = WriteReportFile(shared / "report.html", "<html>");
    ASSERT_TRUE(reason);
    EXPECT_EQ(*reason, kForeignLinkReason);
    EXPECT_EQ(ReadAll(victim), "the victim's file");
    EXPECT_TRUE(fs::is_symlink(shared / "report.html"));
    EXPECT_EQ(FilesIn(shared), 1);

    // A link of the one who writes (here also the folder's owner): followed.
    ASSERT_EQ(::lchown((shared / "report.html").c_str(), 0, 0), 0);
    EXPECT_FALSE(WriteReportFile(shared / "report.html", "<html>"));
    EXPECT_EQ(ReadAll(victim), "<html>");
    // Not sticky: an ordinary folder, where the kernel follows any link too.
    WriteAll(victim, "again");
    ASSERT_EQ(::lchown((shared / "report.html").c_str(), kNobody, kNobody), 0);
    fs::permissions(shared, fs::perms::all);
    EXPECT_FALSE(WriteReportFile(shared / "report.html", "<html>"));
    EXPECT_EQ(ReadAll(victim), "<html>");
}

// A name near the file-name limit: the temporary beside it still fits.
TEST(ReportFile, ANameNearTheLimitIsWritten) {
    testing::TempDir dir;
    for (const std::size_t length : {250u, 255u}) {
        const fs::path target = dir.path() / (std::string(length - 4, 'r') + ".csv");
        EXPECT_FALSE(WriteReportFile(target, "x")) << length;
        EXPECT_EQ(ReadAll(target), "x");
        EXPECT_FALSE(WriteReportFile(target, "xy")) << length;
        EXPECT_EQ(ReadAll(target), "xy");
    }
    EXPECT_EQ(FilesIn(dir.path()), 2);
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
