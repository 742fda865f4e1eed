// The tray's controller on a plain window and timers, with a notification area that comes and
// goes when the test says so.
#include "notification/gui/tray_controller.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "base/program_flags.h"
#include "base/temp_folder.h"
#include "support/fake_tray_host.h"
#include "support/gui_app.h"

namespace kestrova {
namespace {

using Kind = TrayHost::Kind;
using testing::FakeTrayHost;

// Closes as the main window does: the close is refused and the window minimised, unless the
// exit command asked for the end.
class MainLikeWindow : public QWidget {
protected:
    // Refusing the close keeps the widget alive through every close(), so after a close a test
    // sees either the minimised state given here or the hidden state the tests expect from the
    // controller when an icon takes the window.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        showMinimized();
    }
};

class Tray : public ::testing::Test {
protected:
    // Can run more than once in one test: each call rebuilds the controller from fresh [General]
    // keys in Config.ini and a fake host of the given kind, then shows the window and starts the
    // controller.
    void Start(const std::string& settings, Kind kind = Kind::None,
               WindowSystem system = WindowSystem{}) {
        // The old controller goes first, before the host it was given is replaced two lines below.
        controller.reset();
        testing::WriteBytes(folder.Path() / "Config.ini", "[General]\r\n" + settings);
        host = std::make_unique<FakeTrayHost>(kind);
        controller = std::make_unique<TrayController>(
            commands, window, hint1, onrunminim, menu, *host, flags, config,
            [this] { return statText; }, system);
        // Shown before Start, so the controller begins from a visible window and Hidden()
        // afterwards reflects only what the controller did.
        window.show();
        controller->Start();
        // Lets queued events, such as a pending minimise, settle before the test checks anything.
        QCoreApplication::processEvents();
    }
    // Hidden: not shown, as hidden to the tray (a minimised window is still "visible").
    bool Hidden() const { return window.isHidden(); }
    // The cast is only valid while controller->Icon() is non-null; the tests assert that before
    // calling this.
    testing::FakeTrayIcon& Icon() const {
        return *static_cast<testing::FakeTrayIcon*>(controller->Icon());
    }

    // Declared first because members initialise in declaration order: GuiApp() has to run before
    // the window and the menu below are constructed.
    struct AppFirst {
        AppFirst() { testing::GuiApp(); }
    } app;
    testing::TempFolder folder;
    // Reads the same Config.ini that Start writes, so a test can change a setting through it and
    // watch the controller react.
    Settings config{folder.Path() / "Config.ini", ProgramFolders::Beside(folder.Path())};
    MainLikeWindow window;
    // Handed to the controller; the tests only check whether it started or stopped them.
    QTimer hint1, onrunminim;
    TrayCommands commands;
    QMenu menu;
    ProgramFlags flags;
    // Lines are separated by '\r' here; the tooltips the tests expect use '\n'.
    std::string statText = "Сеанс:\rСтоимость: 1.00";
    std::unique_ptr<FakeTrayHost> host;
    std::unique_ptr<TrayController> controller;
};

// Kind::None gives no icon, so every hide path has to leave the window in the taskbar.
TEST_F(Tray, WithoutATrayNothingHidesTheWindow) {
    Start("TrayIcon=1\r\nMinimize=1\r\nRunMinimize=1\r\n");
    EXPECT_EQ(controller->Icon(), nullptr) << "no icon while no host shows it";
    commands.hideAtStart.Run();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Hidden()) << "run-minimised";
    // Restored first, so the minimised state checked below comes from this close alone.
    window.showNormal();
    window.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Hidden()) << "close";
    EXPECT_TRUE(window.isMinimized()) << "close leaves it in the taskbar";
    window.showNormal();
    window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Hidden()) << "minimise to tray";
}

TEST_F(Tray, WithATrayCloseAndMinimiseHideAndTheIconBringsItBack) {
    Start("TrayIcon=1\r\nMinimize=1\r\n", Kind::XEmbed);
    ASSERT_NE(controller->Icon(), nullptr);
    window.close();
    EXPECT_TRUE(Hidden()) << "close to tray";
    commands.showWindow.Run();
    EXPECT_FALSE(Hidden());
    EXPECT_FALSE(window.isMinimized());
    window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Hidden()) << "minimise to tray";
    // Stands in for a click on the tray icon.
    Icon().events.activated();
    EXPECT_FALSE(Hidden());
}

TEST_F(Tray, TheIconAbsentByDefaultMinimisesToTheTaskbarOnly) {
    Start("Minimize=1\r\n", Kind::XEmbed);  // a new installation has no TrayIcon key
    EXPECT_EQ(controller->Icon(), nullptr);
    window.close();
    EXPECT_FALSE(Hidden());
    // The icon appears as soon as the flag is written, without another Start.
    config.Write(SettingChanges().Flag(setting::TrayIcon, true));  // Apply with the box ticked
    EXPECT_NE(controller->Icon(), nullptr);
    EXPECT_TRUE(Hidden()) << "closed before, it goes to the tray now that an icon takes it";
}

// No host at start, so the run-minimised start can only finish once one appears.
TEST_F(Tray, AHostThatComesLateTakesTheWindowAndOneThatGoesGivesItBack) {
    Start("TrayIcon=1\r\nRunMinimize=1\r\n");
    commands.hideAtStart.Run();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Hidden());
    // The fake host changes kind, and the controller is expected to react before the next line.
    host->Become(Kind::StatusNotifier);
    ASSERT_NE(controller->Icon(), nullptr);
    EXPECT_TRUE(Hidden()) << "the run-minimised start finishes once the icon is there";
    host->Become(Kind::None);
    EXPECT_EQ(controller->Icon(), nullptr);
    EXPECT_FALSE(Hidden()) << "never stranded without an icon";
    EXPECT_TRUE(window.isMinimized());
    host->Become(Kind::StatusNotifier);
    EXPECT_TRUE(Hidden());
}

// The host is restarted in the same kind; alive staying at 1 shows the first icon was dropped when
// the new one registered.
TEST_F(Tray, ARestartedHostGetsANewIcon) {
    Start("TrayIcon=1\r\n", Kind::StatusNotifier);
    const TrayIcon* first = controller->Icon();
    ASSERT_NE(first, nullptr);
    host->Become(Kind::StatusNotifier);
    EXPECT_NE(controller->Icon(), nullptr);
    EXPECT_EQ(host->alive, 1) << "the icon the last host knew is gone, a new one registers";
}

// Each case calls Start again, so the tooltip reflects only that case's keys and host.
TEST_F(Tray, TheTooltipFollowsStatTextByHintKind) {
    struct Case {
        const char* settings;
        Kind kind;
        const char* tooltip;
    };
    const Case cases[] = {
        {"TrayIcon=1\r\n", Kind::XEmbed, "Сеанс:\nСтоимость: 2.00"},
        {"TrayIcon=1\r\nTypeHint=1\r\n", Kind::XEmbed, ""},  // the balloon's path
        {"TrayIcon=1\r\nTypeHint=1\r\n", Kind::StatusNotifier,
         "Статистика\nСеанс:\nСтоимость: 2.00"},
    };
    for (const Case& c : cases) {
        Start(c.settings, c.kind);
        statText = "Сеанс:\rСтоимость: 2.00";
        // Pushes the new statText to the icon. With TypeHint=1 on XEmbed the tooltip stays empty,
        // and on StatusNotifier it gains the title line.
        controller->MeterTicked(false);
        ASSERT_NE(controller->Icon(), nullptr);
        EXPECT_EQ(Icon().ToolTip(), c.tooltip) << c.settings;
    }
}

// No host at first, so the first online tick has no icon to animate.
TEST_F(Tray, TheIconAnimatesWhileOnlineAndShown) {
    Start("TrayIcon=1\r\n");
    controller->MeterTicked(true);
    EXPECT_FALSE(controller->Animating()) << "no icon, nothing to animate";
    host->Become(Kind::XEmbed);
    EXPECT_TRUE(controller->Animating());
    // Long enough for several frames; the fake icon records each frame it is given.
    QTest::qWait(350);
    // Frames in turn from the rest picture, one change each, and back to rest offline.
    const std::vector<int> frames = Icon().frames;
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], TrayIcon::kRest);
    // Starts at 2 because only the first frame after rest is not checked; each later frame must be
    // the previous one plus one.
    for (std::size_t i = 2; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1);
    controller->MeterTicked(false);
    EXPECT_FALSE(controller->Animating());
    EXPECT_EQ(Icon().frames.back(), TrayIcon::kRest);
}

// The fake host's icons run their own animation, so the controller should only switch them on and
// off, as recorded in animations.
TEST_F(Tray, AnIconThatAnimatesItselfIsStartedAndStoppedOnly) {
    Start("TrayIcon=1\r\n");
    host->iconsAnimateThemselves = true;
    controller->MeterTicked(true);
    host->Become(Kind::XEmbed);
    EXPECT_TRUE(controller->Animating());
    QTest::qWait(250);
    EXPECT_EQ(Icon().frames, std::vector<int>{TrayIcon::kRest}) << "no frame from this thread";
    EXPECT_EQ(Icon().animations, std::vector<bool>{true});

    // A restarted tray gets a new icon, which is started in turn; a D-Bus tray's icon is
    // given its frames one by one.
    host->Become(Kind::XEmbed);
    EXPECT_EQ(Icon().animations, std::vector<bool>{true});
    host->Become(Kind::StatusNotifier);
    EXPECT_TRUE(controller->Animating());
    QTest::qWait(250);
    EXPECT_GE(Icon().frames.size(), 3u);
    host->Become(Kind::XEmbed);
    EXPECT_EQ(Icon().animations, std::vector<bool>{true});
    QTest::qWait(250);
    // After the switch back to XEmbed, a lone kRest shows that no per-frame timer kept feeding the
    // new icon.
    EXPECT_EQ(Icon().frames, std::vector<int>{TrayIcon::kRest}) << "the D-Bus icon's timer ended";

    controller->MeterTicked(false);
    EXPECT_FALSE(controller->Animating());
    // One start and one stop, both on the same XEmbed icon.
    EXPECT_EQ(Icon().animations, (std::vector<bool>{true, false}));
    host->Become(Kind::None);
    controller->MeterTicked(true);
    EXPECT_FALSE(controller->Animating()) << "no icon, nothing to animate";
}

// The menu is filled before Start, so the icon's menu mirrors all three entries.
TEST_F(Tray, TheMenuAndTheBalloonGoThroughTheIcon) {
    QAction* show = menu.addAction("Показать главное окно");
    menu.addSeparator();
    menu.addAction("Выход")->setEnabled(false);
    int shown = 0;
    QObject::connect(show, &QAction::triggered, [&shown] { ++shown; });
    Start("TrayIcon=1\r\nTypeHint=1\r\n", Kind::StatusNotifier);
    const std::vector<TrayMenuEntry> entries = Icon().events.menu();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "Показать главное окно");
    EXPECT_TRUE(entries[1].text.empty()) << "a separator";
    EXPECT_FALSE(entries[2].enabled);
    entries[0].chosen();
    EXPECT_EQ(shown, 1);

    // The pointer rests on the icon: the balloon, its title and text cut to 63 and 255.
    statText = std::string(300, 'x');
    const QPoint at = QCursor::pos();
    // Moving the pointer arms hint1; running hintDue stands in for its timeout elapsing.
    Icon().events.pointerMoved(at.x(), at.y());
    ASSERT_TRUE(hint1.isActive());
    commands.hintDue.Run();
    // A host without balloon support falls back to the tooltip.
    if (Icon().balloons.empty()) {
        EXPECT_EQ(Icon().ToolTip(), statText) << "no balloons: the tooltip after the wait";
    } else {
        EXPECT_EQ(Icon().balloons[0], "Статистика|" + std::string(255, 'x') + "|10000");
    }
}

// The text after the tab is split off into key names, with "Ctrl" given as "Control".
TEST_F(Tray, KeysLeaveTheLabelsForTheShortcut) {
    menu.addAction("Настройки\tCtrl+P");
    menu.addAction("Выход\tCtrl+Shift+Q");
    menu.addAction("Плавающее окошко");
    Start("TrayIcon=1\r\n", Kind::StatusNotifier);
    const std::vector<TrayMenuEntry> entries = Icon().events.menu();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "Настройки");
    EXPECT_EQ(entries[0].shortcut, (std::vector<std::string>{"Control", "P"}));
    EXPECT_EQ(entries[1].text, "Выход");
    EXPECT_EQ(entries[1].shortcut, (std::vector<std::string>{"Control", "Shift", "Q"}));
    EXPECT_TRUE(entries[2].shortcut.empty());
}

// A tray that asks the program to pop its menu up: at the point where menus pop up there, the
// main window where a menu would come out as a window of its own (native Wayland).
TEST_F(Tray, AMenuRequestWithoutPopUpsBringsTheMainWindow) {
    menu.addAction("Показать главное окно");
    // A window system that reports no positions and cannot place menus at screen points.
    Start("TrayIcon=1\r\n", Kind::StatusNotifier,
          WindowSystem{.reportsPositions = false, .menusAtScreenPoints = false});
    window.hide();
    Icon().events.menuAt(100, 100);
    QTest::qWait(50);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(Hidden());

    // The same request on the default window system, for contrast.
    Start("TrayIcon=1\r\n", Kind::StatusNotifier);
    window.hide();
    Icon().events.menuAt(100, 100);
    QTest::qWait(50);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(Hidden());
    menu.hide();
}

// The timer is running before hideAtStart; stopping it is the check that the start-up step does
// not fire again.
TEST_F(Tray, RunMinimisedFiresOnce) {
    Start("TrayIcon=1\r\n", Kind::XEmbed);
    onrunminim.start(280);
    commands.hideAtStart.Run();
    EXPECT_FALSE(onrunminim.isActive());
    EXPECT_FALSE(Hidden()) << "RunMinimize absent";
}

}  // namespace
}  // namespace kestrova
