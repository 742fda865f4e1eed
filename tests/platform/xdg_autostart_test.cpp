// The autostart entry in a real folder: written, read, switched off, left alone, refused.
#include "platform/xdg_autostart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "temp_tree.h"

namespace kestrova {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// desktop-file-validate's verdict on `file`: empty when it has no complaint.
std::string ValidatorComplaints(const std::filesystem::path& file) {
    // The path is put in single quotes for the shell, and stderr is merged so that complaints
    // written there are caught.
    const std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        // A nonzero exit with no output still yields text, so a failing run never reads as no
        // complaint.
        if (pclose(pipe) != 0 && output.empty()) output = "failed";
    }
    return output;
}

bool HaveValidator() {
    return std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0;
}

TEST(XdgAutostart, TickingWritesAValidEntryThatStartsThisProgram) {
    // Each path goes through the whole write and read cycle in its own tree.
    const char* programs[] = {
        "/usr/bin/kestrova",
        "/home/user/Мои программы/Kestrova 1.0/kestrova",  // blanks and Cyrillic
        "/opt/a\"b$c`d\\e/100%/kestrova",                  // what must be escaped in quotes
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        test::TempTree tree;
        // The folder does not exist yet; Set(true) must create it.
        const auto folder = tree.Root() / "config" / "autostart";  // made by the first tick
        XdgAutostart autostart(folder, program);
        EXPECT_FALSE(autostart.IsOn());
        EXPECT_FALSE(std::filesystem::exists(folder));  // reading creates nothing
        EXPECT_EQ(autostart.Set(true), std::nullopt);
        EXPECT_TRUE(autostart.IsOn());
        // The Exec value built for a path must read back as the same path.
        EXPECT_EQ(ProgramOfExec(ExecValueFor(program)), program);
        const std::string entry = Read(folder / "kestrova.desktop");
        EXPECT_EQ(entry.find("X-GNOME-Autostart-Phase"), std::string::npos);
        // The desktop skips the entry once the program is gone.
        const auto tryExec = entry.find("\nTryExec=");
        ASSERT_NE(tryExec, std::string::npos) << entry;
        // Takes the value after "\nTryExec=", whose 9 characters are skipped, up to the end of
        // that line.
        std::string value = entry.substr(tryExec + 9, entry.find('\n', tryExec + 1) - tryExec - 9);
        for (auto at = value.find("\\\\"); at != std::string::npos; at = value.find("\\\\", at + 1))
            value.erase(at, 1);  // the one escape a plain string needs here
        EXPECT_EQ(value, program);
        if (HaveValidator()) {
            EXPECT_EQ(ValidatorComplaints(folder / "kestrova.desktop"), "");
        }
    }
    // The skip comes after the loop, so every other check has already run without the validator.
    if (!HaveValidator()) GTEST_SKIP() << "desktop-file-validate is missing: run scripts/setup.sh";
}

TEST(XdgAutostart, QuotesAPathWithBlanksAsDesktopEntriesRequire) {
    EXPECT_EQ(ExecValueFor("/usr/bin/kestrova"), "/usr/bin/kestrova");
    // Only a path that needs it is quoted; a percent sign is doubled even without quotes.
    EXPECT_EQ(ExecValueFor("/a b/kestrova"), "\"/a b/kestrova\"");
    // In quotes a backslash is escaped, and the file escapes that backslash again.
    EXPECT_EQ(ExecValueFor("/a\"b"), "\"/a\\\\\"b\"");
    EXPECT_EQ(ExecValueFor("/100%"), "/100%%");
    // The program is the first argument of Exec, unquoted, and the rest of the line is dropped; an
    // unclosed quote yields no program.
    EXPECT_EQ(ProgramOfExec("\"/a b/kestrova\" --flag"), "/a b/kestrova");
    EXPECT_EQ(ProgramOfExec("/usr/bin/kestrova %u"), "/usr/bin/kestrova");
    EXPECT_EQ(ProgramOfExec("\"/unclosed"), std::nullopt);
}

TEST(XdgAutostart, WhatAnExistingEntryMeans) {
    const std::string ours = "/opt/kestrova/kestrova";
    // The entry counts as on only if it is in [Desktop Entry], names our path in Exec and is not
    // Hidden. Unticking deletes only an entry that is ours, and leaves anything else byte for
    // byte.
    const struct {
        const char* name;
        std::string entry;
        bool on;
        bool removedWhenUnticked;
    } cases[] = {
        {"ours", "[Desktop Entry]\nType=Application\nName=K\nExec=" + ours + "\n", true, true},
        {"ours, hidden",
         "[Desktop Entry]\nType=Application\nName=K\nHidden=true\nExec=" + ours + "\n", false,
         true},
        {"another program's", "[Desktop Entry]\nType=Application\nName=K\nExec=/usr/bin/other\n",
         false, false},
        {"an older copy's path", "[Desktop Entry]\nExec=/old/kestrova\n", false, false},
        {"Exec of another group only", "[Desktop Action x]\nExec=" + ours + "\n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempTree tree;
        tree.Write("autostart/kestrova.desktop", c.entry);
        XdgAutostart autostart(tree.Root() / "autostart", ours);
        EXPECT_EQ(autostart.IsOn(), c.on);
        EXPECT_EQ(autostart.Set(false), std::nullopt);
        EXPECT_EQ(std::filesystem::exists(tree.Root() / "autostart/kestrova.desktop"),
                  !c.removedWhenUnticked);
        if (!c.removedWhenUnticked) {
            EXPECT_EQ(Read(tree.Root() / "autostart/kestrova.desktop"), c.entry);
        }
        // Ticked, the entry starts this program, visibly.
        EXPECT_EQ(autostart.Set(true), std::nullopt);
        EXPECT_TRUE(autostart.IsOn());
    }
}

// Ticking rewrites nothing when the entry is already on, so hand-written lines such as the comment
// survive.
TEST(XdgAutostart, AnEntryThatIsAlreadyRightIsNotWritten) {
    test::TempTree tree;
    const std::string entry =
        "# written by hand\n[Desktop Entry]\nType=Application\nName=K\nExec=/opt/k/kestrova\n";
    tree.Write("autostart/kestrova.desktop", entry);
    XdgAutostart autostart(tree.Root() / "autostart", "/opt/k/kestrova");
    EXPECT_EQ(autostart.Set(true), std::nullopt);
    EXPECT_EQ(Read(tree.Root() / "autostart/kestrova.desktop"), entry);
}

TEST(XdgAutostart, AFolderThatCannotBeWrittenIsNamed) {
    test::TempTree tree;
    const auto folder = tree.Root() / "autostart";
    // File permissions do not stop root, so a plain file where the folder should be is what makes
    // the write fail.
    if (geteuid() == 0) {
        // Root writes anywhere: a file where the folder should be refuses everyone.
        tree.Write("autostart", "not a folder");
    } else {
        std::filesystem::create_directories(folder);
        // Read and enter only: the folder exists, but no file can be made in it.
        std::filesystem::permissions(
            folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    XdgAutostart autostart(folder, "/opt/k/kestrova");
    const std::optional<std::string> refusal = autostart.Set(true);
    ASSERT_TRUE(refusal.has_value());
    // The refusal must name the folder it could not write.
    EXPECT_NE(refusal->find(folder.string()), std::string::npos);
    EXPECT_FALSE(autostart.IsOn());
    // Gives back the owner's full permissions that the non-root branch took away.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

TEST(XdgAutostart, TheUsersFolderFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved != nullptr ? saved : "";
    const char* home = std::getenv("HOME");
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(XdgAutostart::UserFolder(), "/tmp/cfg/autostart");
    // A relative value falls back to HOME/.config, the same as when the variable is unset.
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the rules say
    EXPECT_EQ(XdgAutostart::UserFolder(), std::filesystem::path(home) / ".config/autostart");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(XdgAutostart::UserFolder(), std::filesystem::path(home) / ".config/autostart");
    // The old value is put back, and a variable that was unset before stays unset after.
    if (saved != nullptr) setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
}

}  // namespace
}  // namespace kestrova
