/*
 * Shared fixture for the options dialog tests: it builds an OptionsController over a plain
 * top-level widget, with a Config.ini in a temporary folder, a fake autostart entry, fake network
 * links and metered flags, and scripted message and file dialogs. SetUp fills in the fake links
 * before the controller is made. Tests open the dialog through Open and check the file through
 * ConfigPath, ConfigText or IniFile. TearDown destroys the controller and then delivers the
 * pending deferred deletes, so a dialog already closed is gone before the other members go. Shown
 * flattens the dialog's controls into name and value strings.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/program_flags.h"
#include "settings/gui/options.h"
#include "settings/gui/options_controller.h"
#include "support/fake_autostart.h"
#include "support/fakes.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova::testing {

// The options controller over a plain window, with fakes for the autostart entry,
// the links and the message boxes, in a program folder of its own.
class OptionsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir exists before settings takes its path.
    TempDir dir;
    Settings settings{dir.path() / "Config.ini", ProgramFolders::Beside(dir.path())};
    ScriptedDialogs dialogs;
    FakeAutostart autostart;
    FakeInterfaces interfaces;
    QTimer onrunminim;
    ProgramFlags flags;
    FakeMeteredFlags meteredFlags;
    // Collects each path handed to the viewLog port, so a test can see which file would be viewed
    // without opening a viewer.
    std::vector<QString> viewed;
    // Made in SetUp rather than here, after GuiApp, because a QWidget needs the application to
    // exist first.
    std::unique_ptr<QWidget> window;
    OptionsCommands commands;
    std::unique_ptr<OptionsController> controller;

    void SetUp() override {
        GuiApp();
        window = std::make_unique<QWidget>();
        // The numbers are the links' indexes. The loopback link is never among the offered
        // choices, and ppp0 keeps whatever type Link gives by default.
        interfaces.Link(1, "lo").type = kIfTypeLoopback;
        interfaces.Link(2, "eth0").type = kIfTypeOther;
        interfaces.Link(3, "ppp0");
        interfaces.Link(4, "usb1").type = kIfTypeOther;
        interfaces.Link(5, "tun0").type = kIfTypeOther;
        // rows.back() is tun0 only because it was the last link added, so this line must stay
        // right after it.
        interfaces.rows.back().linkClass = LinkClass::Tunnel;
        // usb1 is the link the metered flags mark, which the dialog shows as counted.
        meteredFlags.flags["usb1"] = MeteredFlag::GuessYes;
        controller = std::make_unique<OptionsController>(
            commands, *window, flags, onrunminim,
            OptionsPorts{
                .dialogs = dialogs,
                .autostart = autostart,
                .interfaces = interfaces,
                .meteredFlags = &meteredFlags,
                .settings = settings,
                .decimalSeparator = ',',
                .viewLog = [this](QWidget*, const QString& path) { viewed.push_back(path); },
            });
    }
    // The controller goes first. Then the deferred deletes are run, so a dialog closed with
    // deleteLater is destroyed while the settings and fakes it may use still exist.
    void TearDown() override {
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::filesystem::path ConfigPath() const { return dir.path() / "Config.ini"; }
    void WriteConfig(const std::string& text) { WriteAll(ConfigPath(), text); }
    // The file without its carriage returns.
    std::string ConfigText() const {
        std::string text = ReadAll(ConfigPath());
        // Dropping the carriage returns lets expected text be written with "\n" line ends alone.
        std::erase(text, '\r');
        return text;
    }
    // PrefButClick must leave a dialog open, because the result of Dialog() is dereferenced
    // without a check.
    TOptions& Open() {
        controller->PrefButClick();
        return *controller->Dialog();
    }

    // What the dialog shows, control by control.
    static std::map<std::string, std::string> Shown(const TOptions& d) {
        // Each tick box becomes "1" or "0", and each enabled state becomes "enabled" or
        // "disabled".
        const auto tick = [](const QAbstractButton* b) { return b->isChecked() ? "1" : "0"; };
        const auto on = [](const QWidget* w) { return w->isEnabled() ? "enabled" : "disabled"; };
        const auto num = [](int n) { return std::to_string(n); };
        const FontChoice& f = d.Font();
        // A group of radio buttons becomes the name of the checked one. The last name stands for
        // none of the earlier ones being checked, so "intraf" means neither AllTraf nor OutTraf is
        // checked. The font joins name, size, charset and style with '/', for example "Liberation
        // Sans/9/204/2".
        return {
            {"SavePosTabs", tick(d.SavePosTabs())},
            {"Minimize", tick(d.Minimize())},
            {"ViewTrayIcon", tick(d.ViewTrayIcon())},
            {"unit", d.meg()->isChecked()   ? "meg"
                     : d.min()->isChecked() ? "min"
                                            : "none"},
            {"DenFormat", d.DenFormat()->currentText().toStdString()},
            {"Interface", d.Interface()->currentText().toStdString()},
            {"Sec20", tick(d.Sec20())},
            {"Second", num(d.Second()->value())},
            {"EveryMin", tick(d.EveryMin())},
            {"traffic", d.AllTraf()->isChecked()   ? "AllTraf"
                        : d.OutTraf()->isChecked() ? "OutTraf"
                                                   : "intraf"},
            {"SecretPanel1", num(static_cast<int>(d.SecretPanel1()->Color()))},
            {"SecretPanel2", num(static_cast<int>(d.SecretPanel2()->Color()))},
            {"font", f.name + "/" + num(f.size) + "/" + num(f.charset) + "/" + num(f.style)},
            {"TrackBar1", num(d.TrackBar1()->value())},
            {"pers", d.pers()->text().toStdString()},
            {"hint", d.typeHintBalon()->isChecked() ? "typeHintBalon" : "TypeHint"},
            {"PopUpWin", tick(d.PopUpWin())},
            {"OtchetRaboti", tick(d.OtchetRaboti())},
            {"LogFileSave", d.LogFileSave()->text().toStdString()},
            {"logPath", on(d.LogFileSave())},
            {"Button2", on(d.Button2())},
            {"sizekontrol1", tick(d.sizekontrol1())},
            {"sizelogvalue1", num(d.sizelogvalue1()->value())},
            {"sizelogvalue1 state", on(d.sizelogvalue1())},
            {"autostart", tick(d.autostart())},
            {"runminim", tick(d.runminim())},
            {"minimauto", num(d.minimauto()->value())},
            {"minimauto state", on(d.minimauto())},
        };
    }
};

}  // namespace kestrova::testing
