/*
 * Tests the start-up removal of leftover temporaries: files named like one of the program's own
 * files, followed by a number and ".tmp". One test makes such a file for real by killing a forked
 * child while it keeps replacing a month file through ReplaceFileAtomically. It then checks that
 * removal deletes only that temporary and leaves the target whole. The other test plants matching
 * and near-miss names beside Config.ini, month files, the configured log and rate tables, then
 * checks the returned count and the exact names left in each folder.
 */
#include "meter/leftover_temporaries.h"

#include "base/config_keys.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "base/atomic_file.h"
#include "base/ini_file.h"
#include "support/fakes.h"

namespace kestrova {
namespace {

// The start-up's removal, with the settings the program in `folders` keeps.
int RemoveLeftoversOf(const ProgramFolders& folders) {
    // The settings come from the Config.ini inside `folders`, so the LogFile and Table values
    // written there decide which outside folders are searched.
    const Settings settings(config::FileIn(folders), folders);
    return RemoveStartupLeftovers(settings, folders);
}

namespace fs = std::filesystem;

// Subfolders are listed too, and a set makes the comparisons independent of listing order.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::set<std::string> Temporaries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& name : Names(folder)) {
        if (name.ends_with(".tmp")) names.insert(name);
    }
    return names;
}

// A writer killed between writing its temporary and renaming it, for real: a child replaces
// `target` with a large file over and over and is killed while a temporary is on disk.
std::string KillWriterMidway(const fs::path& target) {
    // Catching the child between its write and its rename depends on timing, so up to 50 forks are
    // tried before an empty name is returned.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child never returns: it loops until SIGKILL. Large contents keep each write long
            // enough to be seen, and substr(i % 2) alternates sizes of 4 MiB and 4 MiB − 1.
            const std::string big(4 << 20, 'x');
            for (int i = 0;; ++i) ReplaceFileAtomically(target, big.substr(i % 2));
        }
        std::set<std::string> seen;
        // Polls for roughly two seconds at most. The folder is listed again after waitpid, because
        // the temporary first seen may already have been renamed before the kill landed.
        for (int i = 0; i < 2000 && seen.empty(); ++i) {
            seen = Temporaries(target.parent_path());
            if (seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const auto left = Temporaries(target.parent_path());
        if (!left.empty()) return *left.begin();
    }
    return {};
}

TEST(LeftoverTemporaries, StartRemovesWhatAKilledWriterLeft) {
    testing::TempDir dir;
    const fs::path stats = dir.path() / "stats";
    fs::create_directories(stats);
    // The old content's size differs from both sizes the child writes, so the final check can tell
    // which replacement, if any, won.
    const std::string old = "[Count]\r\nSecond=5\r\n";
    testing::WriteAll(stats / "3-2027.ini", old);
    const std::string left = KillWriterMidway(stats / "3-2027.ini");
    ASSERT_FALSE(left.empty()) << "no writer was caught between its write and its rename";
    EXPECT_EQ(TemporaryTargetName(left), "3-2027.ini");

    // Beside(dir) makes dir the program folder, so its "stats" subfolder is searched; exactly one
    // leftover is expected.
    EXPECT_EQ(RemoveLeftoversOf(ProgramFolders::Beside(dir.path())), 1);
    EXPECT_EQ(Names(stats), std::set<std::string>{"3-2027.ini"});
    const auto size = fs::file_size(stats / "3-2027.ini");  // whole: the old or a new content
    // A kill mid-write never leaves a partial target: the size is the original one or one of the
    // child's two.
    EXPECT_TRUE(size == old.size() || size == (4u << 20) || size == (4u << 20) - 1) << size;
}

// Only the temporaries of the program's own files go: Config.ini, month files, the log where
// `LogFile` puts it, and rate tables beside the table `Table` names.
TEST(LeftoverTemporaries, OnlyTemporariesOfOurOwnFiles) {
    testing::TempDir dir;
    const fs::path program = dir.path() / "program";
    const fs::path logs = dir.path() / "logs";
    const fs::path tables = dir.path() / "tables";
    for (const auto& folder : {program / "stats", logs, tables}) fs::create_directories(folder);
    IniFile(program / "Config.ini").WriteString("General", "LogFile", (logs / "net.log").string());
    IniFile(program / "Config.ini")
        .WriteString("General", "Table", (tables / "home.kvtl").string());

    const std::set<std::string> programGone = {"Config.ini.1f2e3d4c5b6a7988.tmp",
                                               "Config.ini.0.tmp"};
    // The number must be lowercase hexadecimal, at most 16 digits, though one digit is enough, as
    // "Config.ini.0.tmp" shows. The base must be a program file in its own folder.
    const std::set<std::string> programKept = {"Config.ini",
                                               "Config.ini.tmp",       // no number
                                               "Config.ini.12g4.tmp",  // not hexadecimal
                                               "Config.ini.1F2E.tmp",  // not our digits
                                               "Config.ini.11112222333344445.tmp",  // too long
                                               "other.ini.1f2e.tmp",                // not our file
                                               "logfile.log.1f2e.tmp"};  // the log is elsewhere
    const std::set<std::string> statsGone = {"3-2027.ini.abc.tmp", "12-2026.ini.ff.tmp"};
    // Month files need a month and a four-digit year, so "3-27.ini" and "notes.ini" do not
    // qualify.
    const std::set<std::string> statsKept = {"3-2027.ini", "notes.ini.abc.tmp", "3-27.ini.abc.tmp"};
    const std::set<std::string> logsGone = {"net.log.7.tmp"};
    const std::set<std::string> logsKept = {"net.log", "other.log.7.tmp"};
    // Tables are matched by the configured table's extension, ignoring case, in its folder; the
    // base name need not match.
    const std::set<std::string> tablesGone = {"home.kvtl.9a.tmp", "work.KVTL.9b.tmp"};
    const std::set<std::string> tablesKept = {"home.kvtl", "home.txt.9a.tmp"};
    const std::pair<fs::path, const std::set<std::string>*> made[] = {
        {program, &programGone},         {program, &programKept}, {program / "stats", &statsGone},
        {program / "stats", &statsKept}, {logs, &logsGone},       {logs, &logsKept},
        {tables, &tablesGone},           {tables, &tablesKept}};
    for (const auto& [folder, names] : made) {
        for (const auto& name : *names) {
            // Config.ini already holds LogFile and Table; overwriting it with "x" would lose where
            // the log and tables are.
            if (!fs::exists(folder / name)) testing::WriteAll(folder / name, "x");
        }
    }
    fs::create_directories(program / "Config.ini.aa.tmp");  // a folder, not a file: kept

    // Two, two, one and two files: seven removals expected.
    const std::size_t gone =
        programGone.size() + statsGone.size() + logsGone.size() + tablesGone.size();
    EXPECT_EQ(RemoveLeftoversOf(ProgramFolders::Beside(program)), static_cast<int>(gone));
    std::set<std::string> programNow = programKept;
    programNow.insert("stats");
    programNow.insert("Config.ini.aa.tmp");
    EXPECT_EQ(Names(program), programNow);
    EXPECT_EQ(Names(program / "stats"), statsKept);
    EXPECT_EQ(Names(logs), logsKept);
    EXPECT_EQ(Names(tables), tablesKept);
}

}  // namespace
}  // namespace kestrova
