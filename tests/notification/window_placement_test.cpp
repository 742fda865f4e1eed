// The floating window's placement in Config.ini: the keys, their order and formats, and when a
// stored placement applies.
#include "notification/window_placement.h"

#include <gtest/gtest.h>

#include "base/ini_file.h"
#include "base/temp_folder.h"

namespace kestrova {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(WindowPlacement, SavesEveryKeyInOrderWithTheScreenSizeKeysFirst) {
    TempFolder folder;
    IniFile ini(folder.Path() / "Config.ini");
    // A key already in the section stays first, and the saved keys are written after it.
    ini.WriteInteger("StatWin", "StatWin", 1);
    WindowPlacement p;
    p.pixelsPerInch = 96;
    p.normal = {300, 200, 420, 330};
    // The screen size {1280, 1024} becomes the key suffix (1280x1024). MinMaxPos and NormPos are
    // each written with the suffix and then without it. The MinMaxPos left at its default is
    // written as -1,-1,-1,-1.
    SavePlacement(ini, "StatWin", p, {1280, 1024});
    EXPECT_EQ(ReadBytes(ini.Path()),
              "[StatWin]\r\nStatWin=1\r\nFormVersion=0\r\nFlags=0\r\nShowCmd=1\r\n"
              "PixelsPerInch=96\r\nMinMaxPos(1280x1024)=-1,-1,-1,-1\r\nMinMaxPos=-1,-1,-1,-1\r\n"
              "NormPos(1280x1024)=300,200,420,330\r\nNormPos=300,200,420,330\r\n");

    const auto back = RestorePlacement(ini.Snapshot(), "StatWin", {1280, 1024}, 96);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->normal, p.normal);
    EXPECT_EQ(back->showCmd, 1);
}

TEST(WindowPlacement, RestoreRules) {
    struct Case {
        const char* name;
        const char* file;
        bool applies;
        PlacementRect normal;
    };
    // Each file is read for a 1024x768 screen at 96 pixels per inch, and a suffixed key wins only
    // when its size matches that screen. No placement comes back for any of these: a stored
    // PixelsPerInch other than 96, a left edge not below the right, a negative FormVersion, or a
    // rectangle of fewer than four numbers.
    const Case cases[] = {
        {"the screen size's key before the plain one",
         "[StatWin]\r\nNormPos=1,2,3,4\r\nNormPos(1024x768)=10,20,30,40\r\n",
         true,
         {10, 20, 30, 40}},
        {"another screen size: the plain key",
         "[StatWin]\r\nNormPos=1,2,3,4\r\nNormPos(1280x1024)=10,20,30,40\r\n",
         true,
         {1, 2, 3, 4}},
        {"nothing stored", "[StatWin]\r\nStatWin=1\r\n", false, {}},
        {"saved at another resolution",
         "[StatWin]\r\nPixelsPerInch=120\r\nNormPos=1,2,3,4\r\n",
         false,
         {}},
        {"left not left of right", "[StatWin]\r\nNormPos=30,2,30,4\r\n", false, {}},
        {"a negative version", "[StatWin]\r\nFormVersion=-1\r\nNormPos=1,2,3,4\r\n", false, {}},
        {"a malformed rectangle", "[StatWin]\r\nNormPos=1,2,3\r\n", false, {}},
        {"off the screen stays as stored (the window checks the screens)",
         "[StatWin]\r\nNormPos=-5000,-5000,-4880,-4870\r\n",
         true,
         {-5000, -5000, -4880, -4870}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WriteBytes(folder.Path() / "Config.ini", c.file);
        const auto got =
            RestorePlacement(IniSnapshot(folder.Path() / "Config.ini"), "StatWin", {1024, 768}, 96);
        EXPECT_EQ(got.has_value(), c.applies) << c.name;
        // The rectangle is compared only where a placement was both expected and returned, so a
        // wrong has_value is reported once.
        if (got && c.applies) {
            EXPECT_EQ(got->normal, c.normal) << c.name;
        }
    }
}

TEST(WindowPlacement, ShowStatesReadAsTheirKind) {
    // Stored ShowCmd values 1, 5 and 9 read back as 1; 2, 6 and 7 read back as 2; 3 stays 3.
    const std::pair<int, int> states[] = {{1, 1}, {2, 2}, {3, 3}, {5, 1}, {6, 2}, {7, 2}, {9, 1}};
    for (const auto& [stored, read] : states) {
        TempFolder folder;
        WriteBytes(folder.Path() / "Config.ini",
                   "[StatWin]\r\nShowCmd=" + std::to_string(stored) + "\r\nNormPos=1,2,3,4\r\n");
        const auto got =
            RestorePlacement(IniSnapshot(folder.Path() / "Config.ini"), "StatWin", {1024, 768}, 96);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->showCmd, read) << stored;
    }
}

}  // namespace
}  // namespace kestrova
