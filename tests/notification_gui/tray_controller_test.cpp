// The tray's controller on a plain window and timers, with a notification area that comes and
// goes when the test says so.
#include "notification/gui/tray_controller.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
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
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        showMinimized();
    }
};

class Tray : public ::testing::Test {
protected:
    void Start(const std::string& settings, Kind kind = Kind::None) {
        controller.reset();
        testing::WriteBytes(folder.Path() / "Config.ini", "[General]\r\n" + settings);
        host = std::make_unique<FakeTrayHost>(kind);
        controller = std::make_unique<TrayController>(window, hint1, onrunminim, menu, *host, flags,
                                                      config, [this] { return statText; });
        window.show();
        controller->Start();
        QCoreApplication::processEvents();
    }
    // Hidden: not shown, as hidden to the tray (a minimised window is still "visible").
    bool Hidden() const { return window.isHidden(); }

    struct AppFirst {
        AppFirst() { testing::GuiApp(); }
    } app;
    testing::TempFolder folder;
    Settings config{folder.Path() / "Config.ini", ProgramFolders::Beside(folder.Path())};
    MainLikeWindow window;
    QTimer hint1, onrunminim;
    QMenu menu;
    ProgramFlags flags;
    std::string statText = "Сеанс:\rСтоимость: 1.00";
    std::unique_ptr<FakeTrayHost> host;
    std::unique_ptr<TrayController> controller;
};

TEST_F(Tray, WithoutATrayNothingHidesTheWindow) {
    Start("TrayIcon=1\r\nMinimize=1\r\nRunMinimize=1\r\n");
    EXPECT_EQ(controller->Icon(), nullptr) << "no icon while no host shows it";
    controller->onrunminimTimer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Hidden()) << "run-minimised";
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
    controller->MoneyClick();
    EXPECT_FALSE(Hidden());
    EXPECT_FALSE(window.isMinimized());
    window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Hidden()) << "minimise to tray";
    emit controller->Icon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(Hidden());
}

TEST_F(Tray, TheIconAbsentByDefaultMinimisesToTheTaskbarOnly) {
    Start("Minimize=1\r\n", Kind::XEmbed);  // a new installation has no TrayIcon key
    EXPECT_EQ(controller->Icon(), nullptr);
    window.close();
    EXPECT_FALSE(Hidden());
    controller->SetIconVisible(true);  // Apply with the box ticked
    EXPECT_NE(controller->Icon(), nullptr);
    EXPECT_TRUE(Hidden()) << "closed before, it goes to the tray now that an icon takes it";
}

TEST_F(Tray, AHostThatComesLateTakesTheWindowAndOneThatGoesGivesItBack) {
    Start("TrayIcon=1\r\nRunMinimize=1\r\n");
    controller->onrunminimTimer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Hidden());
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

TEST_F(Tray, ARestartedHostGetsANewIcon) {
    Start("TrayIcon=1\r\n", Kind::StatusNotifier);
    const QPointer<QSystemTrayIcon> first = controller->Icon();
    ASSERT_NE(first, nullptr);
    host->Become(Kind::StatusNotifier);
    EXPECT_NE(controller->Icon(), nullptr);
    EXPECT_TRUE(first.isNull()) << "the icon the last host knew is gone, a new one registers";
}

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
        controller->MeterTicked(false);
        ASSERT_NE(controller->Icon(), nullptr);
        EXPECT_EQ(controller->Icon()->toolTip(), QString::fromUtf8(c.tooltip)) << c.settings;
    }
}

TEST_F(Tray, TheIconAnimatesWhileOnlineAndShown) {
    Start("TrayIcon=1\r\n");
    controller->MeterTicked(true);
    EXPECT_FALSE(controller->Animating()) << "no icon, nothing to animate";
    host->Become(Kind::XEmbed);
    EXPECT_TRUE(controller->Animating());
    controller->MeterTicked(false);
    EXPECT_FALSE(controller->Animating());
}

TEST_F(Tray, RunMinimisedFiresOnce) {
    Start("TrayIcon=1\r\n", Kind::XEmbed);
    onrunminim.start(280);
    controller->onrunminimTimer();
    EXPECT_FALSE(onrunminim.isActive());
    EXPECT_FALSE(Hidden()) << "RunMinimize absent";
}

}  // namespace
}  // namespace kestrova
