// Pictures of the options dialog's pages and of the log viewer, for a person to look at:
//   kestrova_options_screenshots <folder> [ru|en]
// writes options-page-0.png ... (by page index) and viewer.png, in Russian unless told, and the
// page with the billing period in English, options-period-en.png.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/program_flags.h"
#include "base/text_codec.h"
#include "gui/interface_translation.h"
#include "gui/look.h"
#include "settings/gui/options_controller.h"
#include "support/fake_autostart.h"
#include "support/fakes.h"
#include "support/scripted_dialogs.h"
#include "windows/gui/viewer.h"

namespace {

using namespace kestrova;

// Repaints before grabbing: pending events are handled first, so the picture shows the widget's
// current state. The path goes to stdout on success and the reason to stderr on failure, and the
// false return lets main report the failure without stopping.
bool Save(QWidget& window, const QDir& folder, const QString& name) {
    QApplication::processEvents();
    const QString path = folder.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Must run before QApplication is built, since the platform is chosen then; offscreen lets the
    // pictures be taken without a display, and a platform the user already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplyLook(app);
    // The second argument picks the language, Russian when absent; the billing-period picture
    // later switches to English whatever was picked here.
    InstallLanguage(app, argc > 2 ? argv[2] : "ru");
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir folder;
    // mkpath makes the folder with its parents and exit code 1 means it could not; setPath then
    // makes filePath in Save resolve names inside it.
    if (!folder.mkpath(out)) return 1;
    folder.setPath(out);
    // Scratch folder for Config.ini and the log, removed at the end.
    const std::filesystem::path work = std::filesystem::path(out.toStdString()) / "options-files";
    std::filesystem::create_directories(work);

    // A user's settings, with a long log path, so that the fields show what they hold.
    std::ofstream(work / "Config.ini", std::ios::binary)
        << "[General]\nTrayIcon=1\nMinimize=1\nCostFormat=2\nTrafType=1\nTypeHint=1\nLog=1\n"
           "LogFile=/home/user/.local/share/kestrova/logfile.log\nLogSizeEnabled=1\n"
           "LogSize=250\nEveryMin=1\nRunMinimize=1\nMinAuto=28\nInterface=ppp0\n"
           "PeriodStart=15\nPeriodDays=30\nPeriodFrom=2026-01-31\n"
           "[Count]\nNoCost=20\n[StatWin]\nColor=16777088\ntransporant=200\n"
           "[StatWinFont]\nColor=8388608\n"
           "[Budget]\nMoney=1236\nMegabytes=1000\nRollover=50\nTodayNotice=1\n"
           "FreeHours=Все дни 0:00-6:00; Выходные дни 0:00-24:00\n"
           "[Mqtt]\nHost=homeassistant.local\nUser=kestrova\nPassword=secret\nTls=1\n"
           "CaFile=/etc/ssl/certs/home-ca.pem\nTopic=kestrova\n";
    // The dialog as the program opens it, loaded by its controller.
    ScriptedDialogs dialogs;
    testing::FakeAutostart autostart;
    autostart.on = true;
    testing::FakeInterfaces interfaces;
    // Several links of different types, with usb0 guessed metered and eth1 marked not metered, so
    // the open list has varied rows to show.
    interfaces.Link(1, "lo").type = kIfTypeLoopback;
    interfaces.Link(2, "eth0").type = kIfTypeOther;
    interfaces.Link(3, "wlan0").type = kIfTypeOther;
    interfaces.Link(4, "ppp0");
    interfaces.Link(5, "usb0").type = kIfTypeOther;
    interfaces.Link(6, "eth1").type = kIfTypeOther;
    testing::FakeMeteredFlags meteredFlags;
    meteredFlags.flags["usb0"] = MeteredFlag::GuessYes;
    meteredFlags.flags["eth1"] = MeteredFlag::No;
    QTimer onrunminim;
    ProgramFlags flags;
    QWidget mainWindow;
    Settings settings(work / "Config.ini", ProgramFolders::Beside(work));
    OptionsCommands commands;
    OptionsController controller(commands, mainWindow, flags, onrunminim,
                                 OptionsPorts{.dialogs = dialogs,
                                              .autostart = autostart,
                                              .interfaces = interfaces,
                                              .meteredFlags = &meteredFlags,
                                              .settings = settings,
                                              .decimalSeparator = ',',
                                              .viewLog = {}});
    // Opening goes through the controller so the dialog loads Config.ini as the program would; the
    // dereference below relies on PrefButClick having created the dialog.
    controller.PrefButClick();
    TOptions& dialog = *controller.Dialog();
    QTest::qWait(400);  // the fade-in
    bool ok = true;
    // One picture per page, named by index: page 3 gives options-page-3.png. Save stands before &&
    // ok, so it still runs after an earlier failure.
    for (int page = 0; page < dialog.Notebook()->count(); ++page) {
        dialog.OpenOnPage(page);  // its node chosen in the tree too
        ok = Save(dialog, folder, QStringLiteral("options-page-%1.png").arg(page)) && ok;
    }
    // The links with why each is counted or not, as the open list shows them.
    dialog.Notebook()->setCurrentIndex(TOptions::WarningPage);
    // The open list is its own top-level window, outside the dialog's grab, so its view's window
    // is saved; the wait lets it appear and hidePopup closes it before the viewer.
    dialog.Interface()->showPopup();
    QTest::qWait(200);
    ok = Save(*dialog.Interface()->view()->window(), folder, QStringLiteral("options-links.png")) &&
         ok;
    dialog.Interface()->hidePopup();

    std::string log;
    // Thirty days of records, dates padded to two digits (day 7 gives 07.03.2027), encoded as
    // CP1251 with CRLF endings and written in binary so nothing converts them.
    for (int day = 1; day <= 30; ++day) {
        const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + ".03.2027";
        log += "\r\n" + Utf8ToCp1251("Соединение начато: " + date + " 10:00:00") + "\r\n";
        log += Utf8ToCp1251("Соединение завершено: " + date + " 10:12:34") + "\r\n";
        log += Utf8ToCp1251(
                   "Время в сети: 00:12:34 Стоимость: 6,50 Входящий трафик: 1,50 МБ "
                   "Исходяший трафик 200,00 КБ") +
               "\r\n";
    }
    std::ofstream(work / "logfile.log", std::ios::binary) << log;
    TViewer* viewer =
        TViewer::Open(QString::fromStdString((work / "logfile.log").string()), dialogs);
    // Exit code 1 if the viewer does not open or is still loading when qWaitFor times out.
    if (viewer == nullptr || !QTest::qWaitFor([viewer] { return !viewer->Loading(); })) return 1;
    ok = Save(*viewer, folder, QStringLiteral("viewer.png")) && ok;
    viewer->close();

    // The billing period's page in English: its shapes' words around the fields.
    dialog.close();
    // Delivers pending deferred deletions so a dialog deleted on close is gone before the language
    // changes and PrefButClick builds a fresh one with English texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallLanguage(app, "en");
    controller.PrefButClick();
    TOptions& english = *controller.Dialog();
    QTest::qWait(400);
    english.Notebook()->setCurrentIndex(TOptions::WarningPage);
    ok = Save(english, folder, QStringLiteral("options-period-en.png")) && ok;
    english.close();
    // Exit code 0 only if every picture was saved.
    std::filesystem::remove_all(work);
    return ok ? 0 : 1;
}
