// The program's own look: style sheet, pictures, fade-in and Russian standard buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <memory>

#include "gui/fade_in.h"
#include "gui/icons.h"
#include "gui/interface_translation.h"
#include "support/gui_app.h"

namespace kestrova {
namespace {

// GuiApp applies the program's look: the resource style sheet (found by one of its selectors) and
// a 14-pixel Arial font.
TEST(Look, StyleSheetComesFromTheResources) {
    QApplication& app = testing::GuiApp();
    EXPECT_TRUE(app.styleSheet().contains(QStringLiteral("QToolBar#ToolBar1")));
    EXPECT_EQ(app.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(app.font().pixelSize(), 14);
}

// The overflow buttons' icons are made when first drawn, and are Fusion's own.
TEST(Look, OverflowIconsAreTheStylesOwn) {
    testing::GuiApp();
    // A separate Fusion style to compare with. QStyleFactory::create hands back a new style the
    // caller owns, hence the unique_ptr.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon ours = QApplication::style()->standardIcon(which);
        const QIcon theirs = fusion->standardIcon(which);
        // Same sizes first, then the same pixels at 8, 16 and 32 pixels, so the icons match
        // Fusion's at each size tried.
        EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
        for (int size : {8, 16, 32})
            EXPECT_EQ(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage()) << size;
    }
}

TEST(Look, PicturesHaveTheirSizesAndAreDrawn) {
    testing::GuiApp();
    // Each command picture is drawn at the toolbar size, 30×30, and at the menu size, 16×16.
    for (Glyph glyph : {Glyph::Options, Glyph::FloatingWindow, Glyph::Export, Glyph::About,
                        Glyph::Exit, Glyph::Help}) {
        const QImage tool = GlyphPixmap(glyph, kToolBarIconSize).toImage();
        EXPECT_EQ(tool.size(), QSize(30, 30));
        // Pixel (15,15) is the centre of the 30×30 picture, and (0,0) is its corner.
        EXPECT_GT(qAlpha(tool.pixel(15, 15)), 0) << "something is drawn in the middle";
        EXPECT_EQ(qAlpha(tool.pixel(0, 0)), 0) << "rounded corners stay clear";
        EXPECT_EQ(GlyphPixmap(glyph, kMenuIconSize).size(), QSize(16, 16));
    }
    // Different commands have different pictures.
    EXPECT_NE(GlyphPixmap(Glyph::Options, 30).toImage(), GlyphPixmap(Glyph::Exit, 30).toImage());
}

TEST(Look, TrayFramesTurnTheGlobe) {
    testing::GuiApp();
    // The tray animation has 35 frames. Frame 35 equals frame 0, so frame numbers wrap round after
    // the last.
    const QList<QIcon> frames = GlobIcon();
    ASSERT_EQ(frames.size(), 35);
    for (const QIcon& frame : frames) EXPECT_FALSE(frame.isNull());
    const QImage first = GlobeFrame(0).toImage();
    EXPECT_EQ(first.size(), QSize(32, 32));
    EXPECT_NE(first, GlobeFrame(1).toImage()) << "consecutive frames differ";
    EXPECT_EQ(first, GlobeFrame(35).toImage()) << "the cycle closes";
    // The resting tray icon differs from the animation's first frame.
    const QImage rest = DefIcon32().pixmap(32, 32).toImage();
    EXPECT_EQ(rest.size(), QSize(32, 32));
    EXPECT_NE(rest, first);
}

TEST(Look, FadeInShowsTheWindowAtItsOpacity) {
    testing::GuiApp();
    QWidget window;
    // An opacity of 245 out of 255 is about 0.961, and the 0.01 tolerance allows for rounding.
    FadeIn(&window, 245);
    EXPECT_TRUE(window.isVisible());
    // Headless there is no translucency: the window is shown at once at its final opacity.
    EXPECT_NEAR(window.windowOpacity(), 245.0 / 255.0, 0.01);
}

TEST(Look, RussianTranslationGivesQtButtonsRussianTexts) {
    QApplication& app = testing::GuiApp();
    const QString file =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    // Without Qt's Russian translation file there is nothing to install, so the test is skipped
    // rather than failed.
    if (!QFileInfo::exists(file)) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    InstallLanguage(app, "ru");
    // Qt translates its standard button texts under the "QPlatformTheme" context.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8("&Да"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
}

}  // namespace
}  // namespace kestrova
