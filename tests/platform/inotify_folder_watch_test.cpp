// The stats folder's watch: removals and replacements are seen, our own writes are not.

#include "platform/inotify_folder_watch.h"

#include <gtest/gtest.h>

#include "temp_tree.h"

namespace kestrova {
namespace {

// A stats folder holding one month's file, and its watch.
struct WatchedFolder {
    WatchedFolder() {
        tree.Write("stats/3-2027.ini", "[Count]\r\n");
        watch.Watch(folder);
    }
    test::TempTree tree;
    std::filesystem::path folder = tree.Root() / "stats";
    InotifyFolderWatch watch;
};

TEST(InotifyFolderWatch, SeesRemovalsAndNotWritesInPlaceOrRenamesOver) {
    WatchedFolder watched;
    auto& [tree, folder, watch] = watched;
    ASSERT_GE(watch.Descriptor(), 0);
    EXPECT_FALSE(watch.TakeRemovals());

    tree.Write("stats/3-2027.ini", "[Count]\r\nSecond=1\r\n");  // in place
    tree.Write("stats/3-2027.ini.tmp", "[Count]\r\nSecond=2\r\n");
    std::filesystem::rename(folder / "3-2027.ini.tmp", folder / "3-2027.ini");
    // A rename over the file is a move out of the temporary's name: one look, then quiet.
    watch.TakeRemovals();
    tree.Write("stats/3-2027.ini", "[Count]\r\nSecond=3\r\n");
    EXPECT_FALSE(watch.TakeRemovals());

    std::filesystem::remove(folder / "3-2027.ini");
    EXPECT_TRUE(watch.TakeRemovals());
    EXPECT_FALSE(watch.TakeRemovals());  // taken

    // A file moved in from another folder replaces the one of its name.
    tree.Write("elsewhere.ini", "[Count]\r\n");
    std::filesystem::rename(tree.Root() / "elsewhere.ini", folder / "3-2027.ini");
    EXPECT_TRUE(watch.TakeRemovals());

    // The folder goes and comes back: the renewed watch follows the new one.
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(watch.TakeRemovals());
    tree.Write("stats/3-2027.ini", "");
    watch.Watch(folder);
    EXPECT_FALSE(watch.TakeRemovals());
    std::filesystem::remove(folder / "3-2027.ini");
    EXPECT_TRUE(watch.TakeRemovals());
}

// Left to the event loop, the watch looks at its descriptor only when told it is readable.
TEST(InotifyFolderWatch, LeftToEventsItLooksOnlyWhenTold) {
    WatchedFolder watched;
    auto& [tree, folder, watch] = watched;
    watch.LeaveWakingToEvents();
    std::filesystem::remove(folder / "3-2027.ini");
    EXPECT_FALSE(watch.TakeRemovals());  // the event loop has not woken for it yet
    watch.Readable();
    EXPECT_TRUE(watch.TakeRemovals());
    EXPECT_FALSE(watch.TakeRemovals());
    // Told of a wake-up that found nothing (another reader took it), it answers no.
    watch.Readable();
    EXPECT_FALSE(watch.TakeRemovals());
}

TEST(InotifyFolderWatch, AFolderThatCannotBeWatchedAnswersYesEveryTime) {
    test::TempTree tree;
    InotifyFolderWatch watch;
    watch.Watch(tree.Root() / "missing");
    EXPECT_TRUE(watch.TakeRemovals());
    EXPECT_TRUE(watch.TakeRemovals());
}

}  // namespace
}  // namespace kestrova
