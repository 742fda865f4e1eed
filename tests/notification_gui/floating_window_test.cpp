// The floating statistics window with its controller, headless: placement through Config.ini,
// colours, the text, the flags. Pictures of it go to build/screenshots for a person to look at.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDir>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "base/program_flags.h"
#include "base/temp_folder.h"
#include "gui/dialogs.h"
#include "notification/gui/floating_window_controller.h"
#include "notification/gui/hints.h"
#include "support/gui_app.h"
#include "support/modal_answerer.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

// Whether the window's picture has pixels of `color` (the text drawn in it, not just asked for).
bool Shows(THints& window, const QColor& color) {
    const QImage picture = window.grab().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == color) return true;
    return false;
}

// Counts the openings of the options dialog on the floating window's page.
struct NoOptions {
    int opened = 0;
};

class FloatingWindow : public ::testing::Test {
protected:
    FloatingWindow() {
        testing::GuiApp();
        controller = std::make_unique<FloatingWindowController>(
            commands, refresh, flags, [this] { ++options.opened; }, dialogs, settings,
            [this] { return statText; });
        // The metering tick, which tells every reader of a change of Config.ini.
        tick.callOnTimeout([this] { settings.Refresh(); });
        tick.start(100);
    }
    std::filesystem::path Config() const { return folder.Path() / "Config.ini"; }
    std::string ConfigText() const { return testing::ReadBytes(Config()); }
    THints& Window() { return *controller->Window(); }
    static void Save(THints& window, const QString& name) {
        const QString dir = QStringLiteral(KESTROVA_SCREENSHOTS);
        QDir().mkpath(dir);
        window.grab().save(dir + QLatin1Char('/') + name);
    }

    testing::TempFolder folder;
    Settings settings{Config(), ProgramFolders::Beside(folder.Path())};
    QTimer tick;
    QTimer refresh;
    FloatingWindowCommands commands;
    ProgramFlags flags;
    NoOptions options;
    ScriptedDialogs dialogs;
    std::string statText = "Сеанс:\rСтоимость: 0.00\rВремя: 00:00:05";
    std::unique_ptr<FloatingWindowController> controller;
};

TEST_F(FloatingWindow, ShowCommandMakesItOnceAndShowsAndHidesIt) {
    commands.toggle.Run();
    ASSERT_NE(controller->Window(), nullptr);
    THints* made = controller->Window();
    EXPECT_TRUE(flags.floatingWindowMade);
    EXPECT_TRUE(flags.floatingWindowShown);
    EXPECT_TRUE(refresh.isActive());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("kvhintv0.4"));
    EXPECT_TRUE(Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Window().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(Window().parentWidget(), nullptr);
    commands.toggle.Run();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(flags.floatingWindowShown);
    // "Скрыть", then the show command: the same window again.
    commands.toggle.Run();
    controller->CloseWinClick();
    EXPECT_FALSE(flags.floatingWindowShown);
    commands.toggle.Run();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(controller->Window(), made);
    controller->N2Click();
    EXPECT_EQ(options.opened, 1);
}

TEST_F(FloatingWindow, TheLabelFollowsStatTextLineByLine) {
    commands.toggle.Run();
    EXPECT_EQ(Window().Label1()->text(),
              QString::fromUtf8("Сеанс:\nСтоимость: 0.00\nВремя: 00:00:05"));
    const QSize before = Window().size();
    statText = "Сеанс:\rСтоимость: 12.50\rВремя: 01:00:05\rПринято: 3.00 МБ";
    commands.refresh.Run();
    EXPECT_EQ(Window().Label1()->text().count(QLatin1Char('\n')), 3);
    EXPECT_GT(Window().height(), before.height()) << "sized to its label";
    EXPECT_EQ(Window().size(), Window().Label1()->size());
}

TEST_F(FloatingWindow, ANewInstallationIsReadableAndStoredColoursAreUsedAsStored) {
    commands.toggle.Run();
    const QPalette tip = QToolTip::palette();
    EXPECT_EQ(Window().Background(), tip.color(QPalette::ToolTipBase));
    EXPECT_EQ(Window().TextColor(), tip.color(QPalette::ToolTipText));
    EXPECT_NE(Window().Background(), Window().TextColor());
    Save(Window(), QStringLiteral("floating-new.png"));

    // Changed in Config.ini (as the options dialog does): seen by the next reload, within a
    // second. Black is a colour like any other once stored.
    testing::WriteBytes(Config(),
                        "[StatWin]\r\nColor=8388608\r\n[StatWinFont]\r\nColor=65535\r\nSize=12\r\n"
                        "Style=1\r\n");
    QTest::qWait(1100);
    EXPECT_EQ(Window().Background(), QColor(0, 0, 128));
    EXPECT_EQ(Window().TextColor(), QColor(255, 255, 0));
    EXPECT_TRUE(Window().Label1()->font().bold());
    EXPECT_TRUE(Shows(Window(), QColor(255, 255, 0))) << "the text is drawn in its colour";
    Save(Window(), QStringLiteral("floating-stored.png"));
    testing::WriteBytes(Config(), "[StatWin]\r\nColor=0\r\n");
    settings.Refresh();  // the next tick
    EXPECT_EQ(Window().Background(), QColor(Qt::black));
    EXPECT_EQ(Window().TextColor(), QColor(Qt::black));
}

// The window's own colour and font commands store both colours: one alone would leave the
// other at the stored default, black, once the window reloads.
TEST_F(FloatingWindow, ItsOwnColourAndFontChoicesKeepANewInstallationsOtherColour) {
    commands.toggle.Run();
    const QPalette tip = QToolTip::palette();
    const QColor text = tip.color(QPalette::ToolTipText);
    testing::ModalAnswerer answerer({[](QWidget& modal) {
        auto* picker = qobject_cast<QColorDialog*>(&modal);
        ASSERT_NE(picker, nullptr);
        picker->setCurrentColor(QColor(0, 0, 128));
        picker->accept();
    }});
    controller->ChangeColorClick();
    settings.Refresh();  // the next tick
    EXPECT_EQ(Window().Background(), QColor(0, 0, 128));
    EXPECT_EQ(Window().TextColor(), text);

    testing::WriteBytes(Config(), "");
    settings.Refresh();
    answerer.Then([](QWidget& modal) {
        ASSERT_NE(qobject_cast<QFontDialog*>(&modal), nullptr);
        static_cast<QDialog&>(modal).accept();
    });
    controller->N1Click();
    settings.Refresh();
    EXPECT_EQ(Window().Background(), tip.color(QPalette::ToolTipBase));
    EXPECT_EQ(Window().TextColor(), text);
}

TEST_F(FloatingWindow, PlacementRoundTripsThroughConfigIni) {
    commands.toggle.Run();
    EXPECT_EQ(Window().pos(), QPoint(THints::kDesignLeft, THints::kDesignTop));
    Window().move(300, 200);
    commands.toggle.Run();  // hidden: the placement is stored
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const std::string sized =
        "(" + std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + ")";
    const std::string norm = "300,200," + std::to_string(300 + Window().width()) + "," +
                             std::to_string(200 + Window().height());
    const std::string text = ConfigText();
    const auto at = [&text](const std::string& line) { return text.find(line + "\r\n"); };
    ASSERT_NE(at("NormPos=" + norm), std::string::npos) << text;
    EXPECT_LT(at("FormVersion=0"), at("Flags=0"));
    EXPECT_LT(at("Flags=0"), at("ShowCmd=1"));
    EXPECT_LT(at("ShowCmd=1"), at("PixelsPerInch=96"));
    EXPECT_LT(at("PixelsPerInch=96"), at("MinMaxPos" + sized + "=-1,-1,-1,-1"));
    EXPECT_LT(at("MinMaxPos=-1,-1,-1,-1"), at("NormPos" + sized + "=" + norm));
    EXPECT_LT(at("NormPos" + sized + "=" + norm), at("NormPos=" + norm));

    // Hide and show keep the position; so does a new start that reads it back.
    commands.toggle.Run();
    EXPECT_EQ(Window().pos(), QPoint(300, 200));
    commands.toggle.Run();
    FloatingWindowCommands againCommands;
    FloatingWindowController again(
        againCommands, refresh, flags, [] {}, dialogs, settings, [] { return std::string(); });
    flags = ProgramFlags{};
    again.ToolButton1Click();
    EXPECT_EQ(again.Window()->pos(), QPoint(300, 200));
    again.ToolButton1Click();
}

TEST_F(FloatingWindow, APositionOffEveryScreenGoesBackToTheDesignPosition) {
    testing::WriteBytes(Config(), "[StatWin]\r\nStatWin=1\r\nNormPos=-5000,-5000,-4880,-4870\r\n");
    controller->ShowAtStart();
    ASSERT_NE(controller->Window(), nullptr);
    EXPECT_TRUE(flags.floatingWindowMade);
    EXPECT_TRUE(flags.floatingWindowShown);
    EXPECT_TRUE(refresh.isActive());
    EXPECT_EQ(Window().pos(), QPoint(THints::kDesignLeft, THints::kDesignTop));
}

TEST_F(FloatingWindow, NotShownAtStartUnlessStatWinIsOne) {
    testing::WriteBytes(Config(), "[StatWin]\r\nStatWin=2\r\n");
    controller->ShowAtStart();
    EXPECT_EQ(controller->Window(), nullptr);
    EXPECT_FALSE(refresh.isActive());
}

}  // namespace
}  // namespace kestrova
