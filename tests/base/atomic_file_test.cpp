#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/atomic_file.h"
#include "base/temp_folder.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

class AtomicFileTest : public ::testing::Test {
protected:
    std::vector<fs::path> FolderEntries() const {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            entries.push_back(entry.path().filename());
        return entries;
    }

    TempFolder folder_;
    fs::path path_ = folder_.Path() / "3-2007.ini";
};

TEST_F(AtomicFileTest, ReplacesOrCreatesAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(ReplaceFileAtomically(path_, "[Count]\r\nSecond=1\r\n"));
    EXPECT_EQ(ReadBytes(path_), "[Count]\r\nSecond=1\r\n");
    ASSERT_TRUE(ReplaceFileAtomically(path_, ""));
    EXPECT_EQ(ReadBytes(path_), "");
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{"3-2007.ini"});
}

TEST_F(AtomicFileTest, KeepsThePermissionsOfTheFile) {
    WriteBytes(path_, "old");
    const fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path_, perms, fs::perm_options::replace);
    ASSERT_TRUE(ReplaceFileAtomically(path_, "new"));
    EXPECT_EQ(fs::status(path_).permissions(), perms);
    EXPECT_EQ(ReadBytes(path_), "new");
}

TEST_F(AtomicFileTest, ReplacesTheFileBehindALink) {
    const fs::path real = folder_.Path() / "real.ini";
    WriteBytes(real, "old");
    fs::create_symlink(real, path_);
    ASSERT_TRUE(ReplaceFileAtomically(path_, "new"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path_)));
    EXPECT_EQ(ReadBytes(real), "new");
}

TEST_F(AtomicFileTest, RefusesWhatCannotBeWritten) {
    WriteBytes(folder_.Path() / "plain", "x");
    EXPECT_FALSE(ReplaceFileAtomically(folder_.Path() / "missing" / "a.ini", "x"));
    EXPECT_FALSE(ReplaceFileAtomically(folder_.Path() / "plain" / "a.ini", "x"));
    EXPECT_FALSE(ReplaceFileAtomically(folder_.Path(), "x"));
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{"plain"});
}

// A new file is as closed as its folder: the installed program's folders are 0700, and the
// figures and settings in them 0600; elsewhere the umask decides.
TEST_F(AtomicFileTest, ANewFileInAClosedFolderIsClosedToo) {
    const mode_t umask = ::umask(022);
    const fs::path closed = folder_.Path() / "closed", open = folder_.Path() / "open";
    fs::create_directory(closed);
    fs::create_directory(open);
    fs::permissions(closed, fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(open,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    EXPECT_TRUE(ReplaceFileAtomically(closed / "Config.ini", "[General]\r\n"));
    EXPECT_TRUE(ReplaceFileAtomically(open / "Config.ini", "[General]\r\n"));
    ::umask(umask);
    EXPECT_EQ(fs::status(closed / "Config.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(open / "Config.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// A name at the file-name limit: the temporary beside it is cut short to fit, and a write
// killed before its rename leaves one that start-up still recognises as a temporary.
TEST_F(AtomicFileTest, ANameAtTheLimitIsWritten) {
    const fs::path target = folder_.Path() / (std::string(251, 'n') + ".ini");
    ASSERT_TRUE(ReplaceFileAtomically(target, std::string(5000, 'a')));
    ASSERT_TRUE(ReplaceFileAtomically(target, std::string(6000, 'b')));
    EXPECT_EQ(ReadBytes(target), std::string(6000, 'b'));
    EXPECT_EQ(FolderEntries().size(), 1u);
}

// Run by the next test under strace: one write of the file the variable names.
TEST(AtomicFileWriter, WritesTheFileNamedByTheEnvironment) {
    const char* path = std::getenv("KESTROVA_ATOMIC_TARGET");
    if (path == nullptr) GTEST_SKIP() << "run by TheFileIsOnTheDiskBeforeItsRename";
    EXPECT_FALSE(WriteFileAtomically(path, std::string(10000, 'x')));
}

// What a power cut may find: the new file's bytes are flushed before the rename puts it in
// place, and the folder (which holds the rename) after. The system calls the writer makes, as
// strace sees them, in their order.
TEST_F(AtomicFileTest, TheFileIsOnTheDiskBeforeItsRenameAndTheFolderAfter) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is missing: run scripts/setup.sh";
    const fs::path log = folder_.Path() / "strace.log";
    const fs::path target = folder_.Path() / "data" / "3-2007.ini";
    fs::create_directory(target.parent_path());
    // The leak check stops the world through ptrace, which strace holds already.
    const std::string command =
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" KESTROVA_ATOMIC_TARGET='" + target.string() +
        "' strace -f -qq -o '" + log.string() +
        "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,close " +
        fs::read_symlink("/proc/self/exe").string() +
        " --gtest_filter=AtomicFileWriter.* >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(log);
    std::vector<std::string> calls;
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    ASSERT_EQ(ReadBytes(target), std::string(10000, 'x'));

    const std::string folder = target.parent_path().string();
    // The first call from `from` on whose line every piece of `pieces` stands, in that order.
    const auto find = [&](std::size_t from, std::initializer_list<std::string> pieces) {
        for (std::size_t i = from; i < calls.size(); ++i) {
            std::size_t at = 0;
            for (const std::string& piece : pieces)
                if (at != std::string::npos) at = calls[i].find(piece, at);
            if (at != std::string::npos) return i;
        }
        return calls.size();
    };
    // What a call returned: the number after its last "=".
    const auto result = [&](std::size_t call) {
        const std::string& line = calls[call];
        return line.substr(line.find_first_not_of(' ', line.rfind('=') + 1));
    };
    const std::size_t create = find(0, {"openat(AT_FDCWD, \"" + folder + "/3-2007.ini.", ".tmp\", ",
                                        "O_WRONLY|O_CREAT|O_EXCL|O_NOCTTY|O_CLOEXEC"});
    ASSERT_LT(create, calls.size()) << "the temporary is not made with O_EXCL and O_CLOEXEC";
    const std::size_t sync = find(create, {"fsync(" + result(create) + ")", "= 0"});
    const std::size_t rename = find(create, {"rename", "3-2007.ini.", ".tmp\"", "3-2007.ini\""});
    ASSERT_LT(rename, calls.size());
    EXPECT_LT(sync, rename) << "the file is not flushed before its rename";
    const std::size_t openFolder =
        find(rename, {"openat(AT_FDCWD, \"" + folder + "\", O_RDONLY|O_CLOEXEC|O_DIRECTORY)"});
    ASSERT_LT(openFolder, calls.size()) << "the folder is not opened after the rename";
    EXPECT_LT(find(openFolder, {"fsync(" + result(openFolder) + ")", "= 0"}), calls.size())
        << "the folder is not flushed after the rename";
}

}  // namespace
}  // namespace kestrova
