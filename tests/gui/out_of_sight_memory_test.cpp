#include "gui/out_of_sight_memory.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "support/gui_app.h"

namespace kestrova {
namespace {

// The back buffer goes while the window is out of sight and comes back, full size and painted,
// when the window is shown again.
TEST(OutOfSightMemory, TheBackBufferShrinksAndComesBackWhenPainted) {
    testing::GuiApp();
    QLabel window(QStringLiteral("Kestrova"));
    window.resize(320, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QBackingStore* store = window.backingStore();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->size(), window.size());

    window.hide();
    ReleasePaintingMemory(&window);
    EXPECT_EQ(store->size(), QSize(1, 1));

    RestorePaintingMemory(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    EXPECT_EQ(window.backingStore()->size(), window.size());
    EXPECT_EQ(window.grab().size(), window.size());
}

}  // namespace
}  // namespace kestrova
