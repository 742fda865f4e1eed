/*
 * Tests where the program keeps its configuration, statistics, log and help: a copy outside /usr
 * keeps them all beside the program, while an installed one follows HOME and the XDG variables.
 * DecideProgramFolders takes the environment through a lookup function, so most cases supply a map
 * instead of touching the process; only one test uses ProgramFoldersOf with the real environment,
 * and the last one creates the chosen folders on disk.
 */
#include "base/program_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/config_keys.h"
#include "temp_folder.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string, std::less<>>;

// The lambda captures the map by value, so a temporary Environment, as at the /usr/local call,
// stays valid.
EnvironmentLookup Lookup(const Environment& environment) {
    return [environment](std::string_view name) -> std::optional<std::string> {
        // The transparent comparator lets find take a string_view without building a string.
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
}

// Outside /usr the program keeps every file beside itself, whatever the environment says.
TEST(ProgramFolders, PortableCopyKeepsEverythingBesideTheProgram) {
    const Environment xdg = {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/home/u/cfg"}};
    // Paths that only look like /usr, by a missing slash, a deeper place or no leading slash, must
    // still count as portable.
    for (const char* dir : {"/home/u/kestrova/build/bin", "/opt/kestrova", "/usrlocal/bin",
                            "/srv/usr/bin", "relative/usr/bin"}) {
        const ProgramFolders f = DecideProgramFolders(dir, Lookup(xdg));
        EXPECT_FALSE(f.installed) << dir;
        EXPECT_EQ(config::FileIn(f), fs::path(dir) / "Config.ini") << dir;
        EXPECT_EQ(config::StatsFolder(f), fs::path(dir) / "stats") << dir;
        EXPECT_EQ(config::DefaultLogFile(f), fs::path(dir) / "logfile.log") << dir;
        EXPECT_EQ(config::HelpFileIn(f), fs::path(dir) / "help.html") << dir;
    }
}

TEST(ProgramFolders, InstalledProgramUsesTheUsersFolders) {
    struct Case {
        const char* what;
        Environment environment;
        const char* config;
        const char* data;
    };
    const Case cases[] = {
        {"defaults under HOME",
         {{"HOME", "/home/u"}},
         "/home/u/.config/kestrova",
         "/home/u/.local/share/kestrova"},
        {"XDG folders set",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/x/cfg"}, {"XDG_DATA_HOME", "/x/data"}},
         "/x/cfg/kestrova",
         "/x/data/kestrova"},
        {"relative and empty XDG values count as unset",
         {{"HOME", "/root"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
         "/root/.config/kestrova",
         "/root/.local/share/kestrova"},
    };
    for (const Case& c : cases) {
        const ProgramFolders f = DecideProgramFolders("/usr/bin", Lookup(c.environment));
        EXPECT_TRUE(f.installed) << c.what;
        EXPECT_EQ(config::FileIn(f), fs::path(c.config) / "Config.ini") << c.what;
        EXPECT_EQ(config::StatsFolder(f), fs::path(c.data) / "stats") << c.what;
        EXPECT_EQ(config::DefaultLogFile(f), fs::path(c.data) / "logfile.log") << c.what;
        EXPECT_EQ(config::HelpFileIn(f), "/usr/share/doc/kestrova/help.html") << c.what;
    }
    // Another prefix under /usr has its own documentation folder.
    EXPECT_EQ(DecideProgramFolders("/usr/local/bin/", Lookup({{"HOME", "/h"}})).help,
              "/usr/local/share/doc/kestrova");
}

// This process's own environment: HOME unset still finds the user's home folder.
TEST(ProgramFolders, ProcessWithoutHomeFindsItInTheUserDatabase) {
    // Removes a variable for the test and puts it back on destruction; the value is copied because
    // getenv's pointer may not survive unsetenv. A variable that was unset stays unset.
    struct Unset {
        const char* name;
        std::optional<std::string> saved;
        explicit Unset(const char* n) : name(n) {
            if (const char* value = std::getenv(n)) saved = value;
            ::unsetenv(n);
        }
        ~Unset() {
            if (saved) ::setenv(name, saved->c_str(), 1);
        }
    };
    const Unset home("HOME"), config("XDG_CONFIG_HOME");
    const ProgramFolders f = ProgramFoldersOf("/usr/bin");
    EXPECT_TRUE(f.config.is_absolute()) << f.config;
    // This is the path an empty HOME would give.
    EXPECT_NE(f.config, fs::path("/.config/kestrova"));
}

TEST(ProgramFolders, CreatesMissingFoldersAndReportsWhatItCannot) {
    testing::TempFolder temp;
    ProgramFolders f{temp.Path() / "c" / "kestrova", temp.Path() / "d" / "kestrova", "/nowhere",
                     true};
    std::error_code error;
    ASSERT_TRUE(CreateProgramFolders(f, error)) << error.message();
    EXPECT_TRUE(fs::is_directory(f.config));
    EXPECT_TRUE(fs::is_directory(f.data));
    // Folders that already exist count as success.
    EXPECT_TRUE(CreateProgramFolders(f, error)) << "folders that exist are fine";

    const fs::path file = temp.Path() / "file";
    std::ofstream(file) << "x";
    // A folder cannot be made under a regular file, so the call must fail and set the error.
    f.data = file / "kestrova";  // under a plain file: cannot be made
    EXPECT_FALSE(CreateProgramFolders(f, error));
    EXPECT_TRUE(error);
}

}  // namespace
}  // namespace kestrova
