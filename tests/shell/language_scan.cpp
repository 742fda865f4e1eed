// Every window, page and menu in one language, read widget by widget:
//   kestrova_language_scan en|ru <folder>
// In English any Cyrillic letter fails; in Russian any English word that is not a name the
// program keeps in every language (Kestrova, NetworkManager, PPP, ...). Each fault names its
// window, its widget and the text. The windows' pictures go to <folder>/en-*.png (ru-*.png).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "base/program_flags.h"
#include "budget/gui/alert_window.h"
#include "budget/gui/balance.h"
#include "budget/gui/operator_figure.h"
#include "export/gui/exp_stats.h"
#include "gui/dialogs.h"
#include "gui/interface_translation.h"
#include "gui/locale_bridge.h"
#include "gui/look.h"
#include "history/gui/history.h"
#include "ledger/day_ledger.h"
#include "ledger/period_book.h"
#include "meter/meter.h"
#include "meter/meter_view.h"
#include "notification/gui/hints.h"
#include "rates/gui/driver.h"
#include "rates/rate_table.h"
#include "settings/gui/options.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "support/fake_autostart.h"
#include "support/fake_desktop_launcher.h"
#include "support/fake_tray_host.h"
#include "support/fakes.h"
#include "support/modal_answerer.h"
#include "support/scripted_dialogs.h"
#include "windows/gui/show_about.h"
#include "windows/gui/viewer.h"

namespace {

using namespace kestrova;

// What the Russian windows have always shown in Latin letters: names every language keeps
// (Kestrova, NetworkManager, ...), the keys, the window rules' title, the mail address, and
// the few texts they have always had in English ("&OK", the log viewer's "&Undo", a refused
// settings write's "Unable to write to").
const QRegularExpression kKeptNames(QStringLiteral(
    "\\b(Kestrova|NetworkManager|PPP|VPN|Wi-Fi|IP|X11|localhost|English|Help|GNOME|KDE|Xfce|Qt|"
    "GoogleTest|Debian|HTML|CSV|Ctrl|Shift|Alt|Ins|Del|OK|Undo|kvhintv[\\d.]+|team|example|org|"
    "kestrova|Unable to write to|MQTT|TLS|CA|Home Assistant|Config\\.ini)\\b"));
// The whole Cyrillic block, U+0400 to U+04FF; any one such letter in English text is a fault.
const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
// Two Latin letters or more in a row, so a lone Latin letter in Russian text does not count as an
// English word.
const QRegularExpression kEnglishWord(QStringLiteral("[A-Za-z]{2,}"));

// Collects what one run of the scan finds. english picks the rule, texts counts the texts actually
// judged, and faults counts those that broke the rule. A nonzero faults, or a zero texts, makes
// the program exit with 1.
struct Scan {
    bool english = true;
    int faults = 0;
    int texts = 0;
    // Texts that are no language's: file names and Config.ini's keys in a message.
    QStringList verbatim;

    // Judges one shown text. Verbatim names are cut out first, and a text that is then blank is
    // neither counted nor judged. English fails on any Cyrillic letter in the text. Russian fails
    // on an English word left after the kept names are removed: "Сеть Wi-Fi" passes, while "Open
    // PPP" leaves "Open" and fails.
    void Check(const QString& window, const QString& widget, const QString& shown) {
        QString text = shown;
        for (const QString& name : verbatim) text.remove(name);
        if (text.trimmed().isEmpty()) return;
        // The list of languages names each in its own language.
        if (widget.endsWith(QStringLiteral(" Language")) &&
            (text == QStringLiteral("Русский") || text == QStringLiteral("English")))
            return;
        // Counted only after the blank and language-list cases are excluded, so texts counts
        // judged texts only.
        ++texts;
        QString rest = text;
        rest.remove(kKeptNames);
        const bool wrong = english ? text.contains(kCyrillic) : rest.contains(kEnglishWord);
        if (!wrong) return;
        ++faults;
        std::printf("FAULT %s: %s: \"%s\"\n", qPrintable(window), qPrintable(widget),
                    qPrintable(text));
    }

    // Reads a menu's title, then each visible item, going down into submenus. Separators and
    // hidden items are skipped because nobody sees them.
    void Menu(const QString& window, QMenu* menu) {
        Check(window, QStringLiteral("menu ") + menu->objectName(), menu->title());
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            Check(window, QStringLiteral("menu item ") + action->objectName(), action->text());
            // Recursion, so a submenu's items are reported under the same window name.
            if (action->menu()) Menu(window, action->menu());
        }
    }

    // What a person sees of `top` as it is now: hidden widgets and the pages behind the shown
    // one are left out.
    void Window(const QString& window, QWidget* top) {
        // The top widget's own title is read before its children.
        Check(window, QStringLiteral("title"), top->windowTitle());
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            // isVisibleTo(top) drops widgets that are hidden and pages of stacked or tab widgets
            // that are not current. The top widget is always read.
            if (w != top && !w->isVisibleTo(top)) continue;
            const QString name = QString::fromLatin1(w->metaObject()->className()) +
                                 QLatin1Char(' ') + w->objectName();
            Check(window, name + QStringLiteral(" tooltip"), w->toolTip());
            if (auto* label = qobject_cast<QLabel*>(w)) Check(window, name, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                Check(window, name, button->text());
            if (auto* group = qobject_cast<QGroupBox*>(w)) Check(window, name, group->title());
            // Only the current text is read; the other entries of a combo box stay unseen until a
            // caller selects them.
            if (auto* combo = qobject_cast<QComboBox*>(w))
                Check(window, name, combo->currentText());
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                Check(window, name, edit->text());
                // The placeholder shows only while the field is empty, so it is judged only then.
                if (edit->text().isEmpty()) Check(window, name, edit->placeholderText());
            }
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                Check(window, name, memo->toPlainText());
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i) Check(window, name, tabs->tabText(i));
            if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
                // Column titles count only when the header is shown.
                if (!tree->isHeaderHidden())
                    for (int i = 0; i < tree->columnCount(); ++i)
                        Check(window, name + QStringLiteral(" header"),
                              tree->headerItem()->text(i));
                // A std::function rather than a plain lambda, so that it can call itself for each
                // child item, to any depth.
                std::function<void(QTreeWidgetItem*)> item = [&](QTreeWidgetItem* node) {
                    for (int i = 0; i < node->columnCount(); ++i)
                        Check(window, name, node->text(i));
                    for (int i = 0; i < node->childCount(); ++i) item(node->child(i));
                };
                for (int i = 0; i < tree->topLevelItemCount(); ++i) item(tree->topLevelItem(i));
            }
            // A menu bar's menus are not visible children, so they are read through Menu.
            if (auto* bar = qobject_cast<QMenuBar*>(w))
                for (QAction* action : bar->actions())
                    if (action->menu()) Menu(window, action->menu());
        }
    }
};

// Where every picture goes; main sets it before the first picture is taken.
QDir folder;
// Goes false on any picture that fails to save, and stays false, making the exit code 1.
bool saved = true;

// Saves a widget's current look as <lang>-<name>.png, for example "en-page-0.png" in English. The
// path is printed on success.
void Picture(const Scan& scan, QWidget* window, const QString& name) {
    const QString path =
        folder.filePath(QStringLiteral("%1-%2.png")
                            .arg(scan.english ? QStringLiteral("en") : QStringLiteral("ru"), name));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        saved = false;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// A menu that has never been shown has no polished style or size of its own, so both are set
// before it is grabbed.
void MenuPicture(const Scan& scan, QMenu* menu, const QString& name) {
    menu->ensurePolished();
    menu->adjustSize();
    Picture(scan, menu, name);
}

// Events are processed so the show and its layout have taken place before the widget is read or
// pictured.
void Show(QWidget* window) {
    window->show();
    QApplication::processEvents();
}

// The boxes the program's controllers open, as a person meets them: real message boxes over
// the program put together on fakes, each read and pictured as it opens and closed with the
// answer that changes nothing, so that nothing waits on a click.
void ProgramBoxes(Scan& scan) {
    // Everything the program writes goes into this temporary folder, never into the user's own
    // configuration.
    testing::TempDir dir;
    ProgramFolders folders = ProgramFolders::Beside(dir.path());
    folders.config = dir.path() / "config";
    std::filesystem::create_directories(folders.config);
    std::filesystem::create_directories(dir.path() / "stats");
    const std::filesystem::path configFile = folders.config / "Config.ini";
    // A NoCost that is no whole number: the options dialog says so as it opens.
    testing::WriteAll(configFile, "[Count]\r\nNoCost=1,5\r\n");
    // The file's path and these key names appear in the boxes' texts as they are; they are taken
    // out before judging and cleared again when the boxes are done.
    scan.verbatim = {QString::fromStdString(configFile.string()), QStringLiteral("NoCost"),
                     QStringLiteral("StatWin/transporant")};

    testing::FakeClock clock;
    testing::FakeInterfaces interfaces;
    interfaces.Link(1, "lo").type = kIfTypeLoopback;
    testing::FakeAddress address;
    RateTable rates;
    MessageBoxDialogs dialogs;
    testing::FakeAutostart autostart;
    testing::FakeDesktopLauncher launcher;
    testing::FakeTrayHost trayHost;
    ProgramFlags flags;
    Settings settings(configFile, folders);
    // The period start is read from the settings each time it is asked for, not once here.
    PeriodBook periods(folders, clock, [&] { return settings.Integer(setting::PeriodStart); });
    DayLedger ledger(folders, &periods, nullptr);
    // PeriodBook and DayLedger each need the other. The ledger is built with the book first, and
    // the book gets the ledger's held-back figure afterwards through this callback.
    periods.HeldBackBy([&] { return ledger.HeldBack(); });
    Meter meter(MeterPorts{
        .folders = folders,
        .settings = settings,
        .online = [] { return false; },
        .interfaces = interfaces,
        .address = address,
        .clock = clock,
        .rates = rates,
        .flags = flags,
        .locale = LocaleFormatOf(QLocale::system()),
        .syncToDisk = {},
        .usage = &ledger,
    });
    TMainForm form(dialogs, flags);
    Program program(form, flags, settings, meter, rates, dialogs, launcher, folders,
                    QLocale::system(),
                    ProgramPorts{autostart, interfaces, trayHost, nullptr, nullptr, &periods});
    form.FormCreate();
    program.Started();
    // Stopped after Started, so that no tick opens a window or changes a text while the boxes are
    // read.
    for (QTimer* t : form.findChildren<QTimer*>()) t->stop();

    QStringList read;
    // Builds the answer for one expected box. window and picture are copied in because the outer
    // call returns before the box opens, while scan and read are shared. A message box is answered
    // with its escape button; any other modal is simply closed.
    const auto readAndClose = [&](const QString& window, const QString& picture) {
        return [&, window, picture](QWidget& modal) {
            scan.Window(window, &modal);
            Picture(scan, &modal, picture);
            read.append(window);
            auto* box = qobject_cast<QMessageBox*>(&modal);
            if (box != nullptr && box->escapeButton() != nullptr)
                box->escapeButton()->click();
            else
                modal.close();
        };
    };
    // Each Then is queued before the step that opens its box, so the answer is waiting when that
    // box opens.
    testing::ModalAnswerer user;
    user.Then(readAndClose(QStringLiteral("reset question"), QStringLiteral("box-reset")));
    form.Commands().meter.resetStats.Run();
    user.Then(readAndClose(QStringLiteral("exit question"), QStringLiteral("box-exit")));
    // A changed rate table and a requested exit are set only around this close so the exit
    // question is asked. Both are put back at once for the steps after it.
    rates.SetModified(true);
    flags.exitRequested = true;
    form.close();
    flags.exitRequested = false;
    rates.SetModified(false);

    user.Then(readAndClose(QStringLiteral("options: a setting unread"),
                           QStringLiteral("box-options-load")));
    // Opening the options meets the unreadable NoCost written above, so the first box opens here.
    form.Commands().options.open.Run();
    TOptions* options = nullptr;
    // The options dialog is looked up among the visible top-level windows. If none is found, the
    // three options boxes are never opened and each is counted as a fault below.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TOptions*>(window); found != nullptr && found->isVisible())
            options = found;
    if (options != nullptr) {
        user.Then(readAndClose(QStringLiteral("options: a budget refused"),
                               QStringLiteral("box-options-budget")));
        // "12x" is not a number, so the click of BitBtn1 is refused on the budget.
        options->BudgetMoney()->setText(QStringLiteral("12x"));
        options->BitBtn1()->click();
        // Config.ini's folder gone: the write is refused.
        options->BudgetMoney()->clear();
        std::filesystem::remove_all(folders.config);
        user.Then(readAndClose(QStringLiteral("options: a write refused"),
                               QStringLiteral("box-options-write")));
        options->BitBtn1()->click();
        options->BitBtn3()->click();
    }
    // A box that never opened would otherwise pass unread, so each one missing from read counts as
    // a fault.
    for (const QString& box :
         {QStringLiteral("reset question"), QStringLiteral("exit question"),
          QStringLiteral("options: a setting unread"), QStringLiteral("options: a budget refused"),
          QStringLiteral("options: a write refused")})
        if (!read.contains(box)) {
            ++scan.faults;
            std::printf("FAULT %s: the box did not open\n", qPrintable(box));
        }
    scan.verbatim.clear();
}

}  // namespace

int main(int argc, char** argv) {
    // Without a chosen platform the scan runs offscreen, so it needs no display; a platform set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplyLook(app);
    Scan scan;
    // Russian is chosen only by an exact "ru" as the first argument; no argument, or any other
    // word, means English.
    scan.english = argc < 2 || QString::fromLatin1(argv[1]) != QStringLiteral("ru");
    InstallLanguage(app, scan.english ? "en" : "ru");
    // With no folder given, pictures go to "screenshots" under the working directory.
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("screenshots");
    // The scan stops with 1 before reading anything if the folder cannot be made.
    if (!QDir().mkpath(out)) return 1;
    folder.setPath(out);

    ScriptedDialogs dialogs;
    ProgramFlags flags;
    TMainForm form(dialogs, flags);
    // Timers are stopped so that no tick changes a text between reading a window and picturing it.
    for (QTimer* t : form.findChildren<QTimer*>()) t->stop();
    // The money of a user who never chose one: the locale's currency in English, as the main
    // controller sets it. The figures stand for a tick's (whose words come from the meter).
    form.SetMoneySeparators(DecimalSeparatorOf(QLocale::system()),
                            QLocale::system().groupSeparator());
    // With no money format for the language, the form falls back to SetCostFormat(0).
    if (const std::optional<MoneyFormat> money = LanguageMoneyFormat())
        form.SetMoneyFormat(*money);
    else
        form.SetCostFormat(0);
    MeterView view;
    view.ip = "10.64.0.7";
    view.monthTime = "101:02:03";
    view.sessionTime = "00:12:34";
    view.monthCostValue = 1234.5;
    view.sessionCostValue = 12.34;
    // Traffic and speed are left empty.
    view.trafficIn = view.trafficOut = view.monthTrafficIn = view.monthTrafficOut = "";
    view.speed = "";
    view.running = true;
    form.ShowMeter(view);
    Show(&form);
    // Only the current page is visible to Window, so each tab is made current in turn and read and
    // pictured as page-0, page-1 and so on.
    for (int page = 0; page < form.Tabliti()->count(); ++page) {
        form.Tabliti()->setCurrentIndex(page);
        QApplication::processEvents();
        scan.Window(QStringLiteral("main window"), &form);
        Picture(scan, &form, QStringLiteral("page-%1").arg(page));
    }
    // These popup menus are not visible while the window is read, so they are read through Menu
    // directly.
    for (QMenu* menu : {form.TabList1(), form.connectpopup(), form.TrayPopUp()})
        scan.Menu(QStringLiteral("main window"), menu);
    // Each main menu's menu is pictured as menu-0, menu-1, and so on, in the order the menu bar
    // holds them.
    const QList<QAction*> menus = form.MainMenu1()->actions();
    for (int i = 0; i < menus.size(); ++i)
        MenuPicture(scan, menus[i]->menu(), QStringLiteral("menu-%1").arg(i));
    MenuPicture(scan, form.TrayPopUp(), QStringLiteral("tray-menu"));

    // The four message captions are judged as texts alone; no box is opened for them.
    for (const MessageKind kind : {MessageKind::Error, MessageKind::Question,
                                   MessageKind::Information, MessageKind::OkCancel})
        scan.Check(QStringLiteral("message box"), QStringLiteral("caption"),
                   Dialogs::CaptionOf(kind));

    // As the options controller opens it: in English the money of the language comes first.
    TOptions options;
    if (const std::optional<MoneyFormat> money = LanguageMoneyFormat()) {
        options.OfferLanguageMoney(QString::fromStdString(money->unit));
        options.DenFormat()->setCurrentIndex(0);
    }
    Show(&options);
    // Every page from DefaultPage to PublishPage is opened, both ends included.
    for (int page = TOptions::DefaultPage; page <= TOptions::PublishPage; ++page) {
        options.OpenOnPage(page);
        QApplication::processEvents();
        scan.Window(QStringLiteral("options"), &options);
        Picture(scan, &options, QStringLiteral("options-page-%1").arg(page));
    }
    // Another language chosen: the dialog says when it takes effect.
    options.OpenOnPage(TOptions::DefaultPage);
    // The other language is chosen by its code, so that the dialog shows its note on when the
    // change takes effect.
    options.Language()->setCurrentIndex(
        options.Language()->findData(scan.english ? QStringLiteral("ru") : QStringLiteral("en")));
    QApplication::processEvents();
    scan.Window(QStringLiteral("options"), &options);
    Picture(scan, &options, QStringLiteral("options-language-note"));
    options.hide();

    THints hints;
    hints.SetText(QStringLiteral("00:12:34"));
    Show(&hints);
    scan.Window(QStringLiteral("floating window"), &hints);
    scan.Menu(QStringLiteral("floating window"), hints.GenPopup());
    Picture(scan, &hints, QStringLiteral("floating-window"));
    MenuPicture(scan, hints.GenPopup(), QStringLiteral("floating-menu"));
    hints.hide();

    testing::FakeDesktopLauncher launcher;
    TShowAbout about(launcher, &form);
    Show(&about);
    scan.Window(QStringLiteral("about"), &about);
    Picture(scan, &about, QStringLiteral("about"));
    about.hide();

    // The viewer on a log with an entry, and its message for a log it cannot open.
    const QString log = folder.filePath(QStringLiteral("language-scan.log"));
    QFile logFile(log);
    if (logFile.open(QIODevice::WriteOnly)) logFile.write("12.12.2026 10:00:00\n");
    logFile.close();
    // Open gives null when it shows no viewer; the viewer part is then skipped.
    if (TViewer* viewer = TViewer::Open(log, dialogs)) {
        QApplication::processEvents();
        scan.Window(QStringLiteral("log viewer"), viewer);
        Picture(scan, viewer, QStringLiteral("log-viewer"));
        viewer->close();
    }
    QFile::remove(log);
    // For a log that does not exist, ScriptedDialogs records the message instead of showing a box.
    // Every recorded message is then judged on its caption and its text.
    TViewer::Open(folder.filePath(QStringLiteral("no-such.log")), dialogs);
    for (const ScriptedDialogs::Message& message : dialogs.Messages()) {
        scan.Check(QStringLiteral("message box"), QStringLiteral("caption"), message.caption);
        scan.Check(QStringLiteral("message box"), QStringLiteral("text"), message.text);
    }

    // The windows of the other translation: scanned now, failing once it is merged.
    TExpStats exportDialog(&form);
    Show(&exportDialog);
    scan.Window(QStringLiteral("export dialog"), &exportDialog);
    Picture(scan, &exportDialog, QStringLiteral("export-dialog"));
    exportDialog.hide();
    THistory history;
    Show(&history);
    scan.Window(QStringLiteral("history"), &history);
    Picture(scan, &history, QStringLiteral("history"));
    history.hide();
    TBalance balance(QStringLiteral("0"), false, &form);
    Show(&balance);
    scan.Window(QStringLiteral("balance dialog"), &balance);
    Picture(scan, &balance, QStringLiteral("balance"));
    balance.hide();
    TOperatorFigure operatorFigure(QStringLiteral("0"), true, &form);
    Show(&operatorFigure);
    scan.Window(QStringLiteral("operator's figure dialog"), &operatorFigure);
    Picture(scan, &operatorFigure, QStringLiteral("operator-figure"));
    operatorFigure.hide();
    RateTable table;
    TDriver driver(table, std::nullopt, dialogs, QLocale::system(), &form);
    Show(&driver);
    scan.Window(QStringLiteral("rate dialog"), &driver);
    Picture(scan, &driver, QStringLiteral("rate-dialog"));
    driver.hide();
    TAlertWindow alert;
    Show(&alert);
    scan.Window(QStringLiteral("budget alert"), &alert);
    // The budget alert is read but, unlike the other windows, not pictured.
    alert.hide();

    // Last, because it builds the whole program in a temporary folder of its own, apart from the
    // windows above.
    ProgramBoxes(scan);

    std::printf("%s: %d texts read, %d faults\n", scan.english ? "English" : "Russian", scan.texts,
                scan.faults);
    // Success needs all three: no fault, every picture saved, and at least one text read. A scan
    // that judged no text at all fails.
    return scan.faults == 0 && saved && scan.texts > 0 ? 0 : 1;
}
