// The month's file kept open between writes: what lands where, and when the path is looked at
// again.

#include "base/open_record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/temp_folder.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(OpenRecordFile, KeepsTheFileOpenForWritesOfItsSize) {
    TempFolder folder;
    const fs::path path = folder.Path() / "3-2007.ini";
    OpenRecordFile file;
    ASSERT_TRUE(file.Write(path, "Second=1"));  // created
    EXPECT_EQ(file.KnownSize(path), 8u);
    EXPECT_FALSE(file.KnownSize(folder.Path() / "other.ini").has_value());
    ASSERT_TRUE(file.Write(path, "Second=2"));
    EXPECT_EQ(ReadBytes(path), "Second=2");
    ASSERT_TRUE(file.Write(path, "Second=10"));  // another size: replaced, then kept again
    EXPECT_EQ(ReadBytes(path), "Second=10");
    EXPECT_EQ(file.KnownSize(path), 9u);
}

// Closed when the path may name another file, the next write goes to the file the path names.
TEST(OpenRecordFile, AfterCloseWritesTheFileThePathNamesNow) {
    TempFolder folder;
    const fs::path path = folder.Path() / "3-2007.ini";
    OpenRecordFile file;
    ASSERT_TRUE(file.Write(path, "Second=1"));
    fs::remove(path);
    file.Close();
    ASSERT_TRUE(file.Write(path, "Second=2"));
    EXPECT_EQ(ReadBytes(path), "Second=2");

    WriteBytes(folder.Path() / "moved.ini", "Second=9");
    fs::rename(folder.Path() / "moved.ini", path);
    file.Close();
    ASSERT_TRUE(file.Write(path, "Second=3"));
    EXPECT_EQ(ReadBytes(path), "Second=3");
}

TEST(OpenRecordFile, ARefusedWriteIsReported) {
    TempFolder folder;
    OpenRecordFile file;
    EXPECT_FALSE(file.Write(folder.Path() / "missing" / "3-2007.ini", "Second=2"));
    if (::geteuid() == 0) GTEST_SKIP() << "root writes a read-only file; run as a user";
    const fs::path path = folder.Path() / "3-2007.ini";
    WriteBytes(path, "Second=1");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(file.Write(path, "Second=2"));
    EXPECT_EQ(ReadBytes(path), "Second=1");
}

}  // namespace
}  // namespace kestrova
