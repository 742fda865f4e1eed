// The shell commands' controller on a plain window, without the main window.
#include "nettools/gui/shell_command_controller.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "base/product.h"
#include "base/program_flags.h"
#include "support/fake_desktop_launcher.h"
#include "support/fakes.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

// Builds each controller over the fixture's window, flags, dialogs and launcher. The help page is
// help.html in the temporary folder, and a callback counts how often the about window was asked
// for.
class ShellCommands : public ::testing::Test {
protected:
    // The desktop name chooses which settings tool is preferred; it is empty unless a test passes
    // one.
    ShellCommandController Controller(const std::string& desktop = "") {
        return ShellCommandController(commands, window, flags, dialogs, launcher,
                                      dir.path() / "help.html", desktop, [this] { ++aboutShown; });
    }

    QApplication& app = testing::GuiApp();  // before any widget
    QWidget window;
    DesktopCommands commands;
    ProgramFlags flags;
    ScriptedDialogs dialogs;
    testing::FakeDesktopLauncher launcher;
    testing::TempDir dir;
    int aboutShown = 0;
};

TEST_F(ShellCommands, ExitSetsExitRequestedAndClosesTheWindow) {
    bool requestedWhenClosing = false;
    // The close handling decides by the flag, so it must be set before the close.
    struct Watch : QObject {
        ProgramFlags& flags;
        bool& seen;
        Watch(ProgramFlags& f, bool& s) : flags(f), seen(s) {}
        bool eventFilter(QObject*, QEvent* event) override {
            // Records the flag at the moment the Close event arrives. Returning false lets the
            // window still receive the event and act on it, so it ends up hidden.
            if (event->type() == QEvent::Close) seen = flags.exitRequested;
            return false;
        }
    } watch(flags, requestedWhenClosing);
    window.installEventFilter(&watch);
    window.show();

    Controller().ExitButtonClick();
    EXPECT_TRUE(flags.exitRequested);
    EXPECT_TRUE(requestedWhenClosing);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ShellCommands, HelpOpensThePageBesideTheProgramOrElseTheAboutWindow) {
    auto controller = Controller();
    // The help file does not exist yet, so the about callback runs and nothing is opened.
    controller.N21Click();
    EXPECT_EQ(aboutShown, 1);
    EXPECT_TRUE(launcher.opened.empty());

    // Once the file exists, the same command opens it as a local file URL, and the about window is
    // not asked for again.
    testing::WriteAll(dir.path() / "help.html", "<html></html>");
    controller.N21Click();
    EXPECT_EQ(aboutShown, 1);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0],
              QUrl::fromLocalFile(QString::fromStdString((dir.path() / "help.html").string())));
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ShellCommands, WebSiteOpensTheProductsAddressAndSaysSoWhenNoBrowserTookIt) {
    auto controller = Controller();
    controller.N23Click();
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].toString().toStdString(), product::kWebSite);
    EXPECT_TRUE(dialogs.Messages().empty());

    // The fake now reports that no handler took the address, so the user gets one information
    // message instead of an error.
    launcher.opens = false;
    controller.N23Click();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].kind, MessageKind::Information);
}

TEST_F(ShellCommands, SettingsStartTheFirstInstalledToolWithItsArguments) {
    struct Case {
        std::string desktop;
        QStringList installed;
        // A pointer to a member function, so each case picks its command: N25Click with the
        // network page or N24Click with the wwan page. It is invoked on that case's fresh
        // controller.
        void (ShellCommandController::*command)();
        QString program;
        QStringList arguments;
    };
    // The desktop decides the preference. With GNOME in the name (also inside ubuntu:GNOME), or
    // with KDE, the desktop's own tool and a page argument beat an installed nm-connection-editor.
    // Under XFCE the editor is taken when installed, and systemsettings only when it is all there
    // is.
    const Case cases[] = {
        {"XFCE",
         {"nm-connection-editor", "gnome-control-center"},
         &ShellCommandController::N25Click,
         "nm-connection-editor",
         {}},
        {"ubuntu:GNOME",
         {"nm-connection-editor", "gnome-control-center"},
         &ShellCommandController::N25Click,
         "gnome-control-center",
         {"network"}},
        {"GNOME",
         {"gnome-control-center"},
         &ShellCommandController::N24Click,
         "gnome-control-center",
         {"wwan"}},
        {"KDE",
         {"nm-connection-editor", "systemsettings"},
         &ShellCommandController::N25Click,
         "systemsettings",
         {"kcm_networkmanagement"}},
        {"XFCE",
         {"systemsettings"},
         &ShellCommandController::N24Click,
         "systemsettings",
         {"kcm_networkmanagement"}},
        {"",
         {"modem-manager-gui", "nm-connection-editor"},
         &ShellCommandController::N24Click,
         "modem-manager-gui",
         {}},
    };
    // Each case gets a new controller and a cleared started list, so it sees only its own launch.
    for (const Case& c : cases) {
        launcher.installed = c.installed;
        launcher.started.clear();
        auto controller = Controller(c.desktop);
        (controller.*c.command)();
        ASSERT_EQ(launcher.started.size(), 1u) << c.desktop;
        EXPECT_EQ(launcher.started[0].program, c.program) << c.desktop;
        EXPECT_EQ(launcher.started[0].arguments, c.arguments) << c.desktop;
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ShellCommands, WithoutAnyToolTheUserIsTold) {
    // Nothing is put into the launcher's installed list here, so neither command starts a program
    // and each one tells the user instead.
    auto controller = Controller("GNOME");
    controller.N24Click();
    controller.N25Click();
    EXPECT_TRUE(launcher.started.empty());
    ASSERT_EQ(dialogs.Messages().size(), 2u);
    for (const auto& message : dialogs.Messages()) {
        EXPECT_EQ(message.kind, MessageKind::Information);
        EXPECT_TRUE(message.text.contains(QStringLiteral("nm-connection-editor")));
    }
    // The first message, from N24Click, speaks of the modem. The second, from N25Click, speaks of
    // network connections. Both name nm-connection-editor.
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(QString::fromUtf8("модема")));
    EXPECT_TRUE(dialogs.Messages()[1].text.contains(QString::fromUtf8("сетевых подключений")));
}

}  // namespace
}  // namespace kestrova
