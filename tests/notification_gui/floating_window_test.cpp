// The floating statistics window with its controller, headless: placement through Config.ini,
// colours, the text, the flags. Pictures of it go to build/screenshots for a person to look at.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDir>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "base/program_flags.h"
#include "base/temp_folder.h"
#include "gui/dialogs.h"
#include "notification/gui/floating_window_controller.h"
#include "notification/gui/hints.h"
#include "support/fake_window_placer.h"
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

}  // namespace
namespace testing {
namespace {

// Records each resize of a window once it was shown.
class ResizeRecorder : public QObject {
public:
    ResizeRecorder(std::vector<QSize>& sizes, QObject* parent) : QObject(parent), sizes_(sizes) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            sizes_.push_back(static_cast<QResizeEvent*>(event)->size());
        return false;
    }

private:
    std::vector<QSize>& sizes_;
};

}  // namespace
}  // namespace testing
namespace {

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

// Desktops that place a window anew on each resize (sway) must see its final size before it
// shows: the whole text in the look of the first reload too, with room for figures that gain
// a digit; once seen it only grows, and only for a text that needs more.
TEST_F(FloatingWindow, ItTakesItsSizeBeforeItShowsAndOnlyGrowsOnceSeen) {
    testing::FakeWindowPlacer placer;
    FloatingWindowCommands placedCommands;
    FloatingWindowController placed(
        placedCommands, refresh, flags, [] {}, dialogs, settings, [this] { return statText; },
        WindowSystem{}, &placer);
    std::vector<QSize> sizes;
    placedCommands.toggle.Run();
    THints& w = *placed.Window();
    const QSize first = w.size();
    w.installEventFilter(new testing::ResizeRecorder(sizes, &w));
    EXPECT_EQ(placer.placed, (std::vector<std::string>{})) << "nothing stored yet";

    placedCommands.refresh.Run();                            // the first reload: the usual look
    statText = "Сеанс:\rСтоимость: 10.00\rВремя: 00:00:05";  // a figure gains a digit
    placedCommands.refresh.Run();
    statText = "Сеанс:";  // shorter
    placedCommands.refresh.Run();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), first);
    EXPECT_TRUE(sizes.empty()) << "resized after showing, to " << sizes.front().width() << "x"
                               << sizes.front().height();

    // A text that truly needs more: it grows, and the placer puts it back where it stood.
    w.move(300, 200);
    statText = "Сеанс:\rСтоимость: 12345678.00\rВремя: 100:00:05\rОсталось на счёте: 1.00";
    placedCommands.refresh.Run();
    EXPECT_GT(w.width(), first.width());
    EXPECT_GT(w.height(), first.height());
    QTest::qWait(400);
    EXPECT_EQ(placer.placed, (std::vector<std::string>{"kvhintv0.4 300,200"}));

    // Shown again: at the stored place, through the placer too.
    placedCommands.toggle.Run();
    placedCommands.toggle.Run();
    EXPECT_EQ(w.pos(), QPoint(300, 200));
    ASSERT_EQ(placer.placed.size(), 2u);
    EXPECT_EQ(placer.placed[1], "kvhintv0.4 300,200");
    EXPECT_EQ(w.windowRole(), QStringLiteral("kestrova-floating"));
    placedCommands.toggle.Run();
}

// Where the window system reports no positions (native Wayland) the stored one is kept.
TEST_F(FloatingWindow, ThePlaceStoredStaysWhereNoPositionsAreReported) {
    const std::string stored = "[StatWin]\r\nNormPos=300,200,420,300\r\n";
    testing::WriteBytes(Config(), stored);
    FloatingWindowCommands nativeCommands;
    FloatingWindowController native(
        nativeCommands, refresh, flags, [] {}, dialogs, settings, [this] { return statText; },
        WindowSystem{.reportsPositions = false, .menusAtScreenPoints = false});
    nativeCommands.toggle.Run();
    native.Window()->move(0, 0);  // where Wayland reports every window
    nativeCommands.toggle.Run();  // hidden: nothing stored
    EXPECT_EQ(ConfigText(), stored);
}

TEST_F(FloatingWindow, NotShownAtStartUnlessStatWinIsOne) {
    testing::WriteBytes(Config(), "[StatWin]\r\nStatWin=2\r\n");
    controller->ShowAtStart();
    EXPECT_EQ(controller->Window(), nullptr);
    EXPECT_FALSE(refresh.isActive());
}

}  // namespace
}  // namespace kestrova
