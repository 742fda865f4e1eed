// Pictures of the main window with sample figures, for a person to look at:
//   kestrova_screenshots <folder>
// writes page-0.png ... page-4.png (one per page), page-2-megabyte.png (the other cost pair),
// menu-*.png (the menus), icons.png (tool bar pictures and tray frames), export-dialog.png
// (the export dialog), about.png (the about window) and history-*.png (the history window, see
// history_gui/history_pictures.h).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "base/program_flags.h"
#include "export/gui/exp_stats.h"
#include "gui/icons.h"
#include "gui/interface_translation.h"
#include "gui/look.h"
#include "history_gui/history_pictures.h"
#include "meter/meter_view.h"
#include "rates/rate_table.h"
#include "shell/main_form.h"
#include "support/fake_desktop_launcher.h"
#include "support/scripted_dialogs.h"
#include "windows/gui/show_about.h"

namespace {

using namespace kestrova;

// Builds the meter figures. With perMegabyte the rate line speaks of a megabyte price and the flag
// is passed on through ShowMeter; main uses that view for page-2-megabyte.png. Times and traffic
// are ready-made strings, while the costs are numbers left for the form to format.
MeterView SampleView(bool perMegabyte) {
    MeterView view;
    view.ip = "10.64.0.7";
    view.monthTime = "101:02:03";
    view.sessionTime = "00:12:34";
    view.monthCostValue = 1234.5;
    view.sessionCostValue = 6.5;
    view.monthTrafficCostValue = 18.25;
    view.sessionTrafficCostValue = 0.75;
    view.trafficIn = "1,50 МБ";
    view.trafficOut = "200,00 КБ";
    view.monthTrafficIn = "1,205 ГБ";
    view.monthTrafficOut = "80,00 МБ";
    view.speed = "97,66 КБ/c";
    view.rateText =
        perMegabyte ? "Текущая стоимость мегабайта: 0,25р." : "Текущая стоимость минуты: 0,50р.";
    view.perMegabyte = perMegabyte;
    view.running = true;
    return view;
}

// Puts sample content on the pages (a rate table, meter figures, three connection rows and ping
// output), so each page grab shows filled controls.
void FillSamples(TMainForm& form) {
    RateTable table;
    // The special hours above the general row, as the README advises: the first row that fits
    // gives the price.
    table.Append("8:00", "20:00", "0,5", "Будние дни");
    // This row runs from 20:00 past midnight to 8:00, a span that wraps the day.
    table.Append("20:00", "8:00", "0,25", "Будние дни");
    table.Append("12:00", "14:00", "0,1", "Воскресенье");
    table.Append("0:00", "23:59", "0,2", "Выходные дни");
    form.ShowRates(table);
    // Selects the second rate row (index 1), so the picture shows a highlighted row.
    form.TimeList()->setCurrentItem(form.TimeList()->topLevelItem(1));

    // Decimal comma and a space between digit groups, set before ShowMeter hands over the numeric
    // costs.
    form.SetMoneySeparators(',', QStringLiteral(" "));
    form.SetCostFormat(0);
    form.ShowMeter(SampleView(false));

    auto* row = new QTreeWidgetItem(QStringList{QString::fromUtf8("Провайдер"),
                                                QStringLiteral("modem (ppp0)"),
                                                QStringLiteral("Подключено")});
    // The first row is kept in `row` so it can be made current after the other rows are added.
    form.ConnectionsListView()->addTopLevelItem(row);
    // A phone shared over USB (a network card to the system) and a mobile modem coming up.
    form.ConnectionsListView()->addTopLevelItem(new QTreeWidgetItem(QStringList{
        QStringLiteral("Pixel USB"), QStringLiteral("Ethernet"), QString::fromUtf8("Подключено")}));
    form.ConnectionsListView()->addTopLevelItem(new QTreeWidgetItem(QStringList{
        QStringLiteral("МТС"), QString::fromUtf8("модем"), QString::fromUtf8("Подключается")}));
    form.ConnectionsListView()->setCurrentItem(row);
    // The disconnect button is enabled directly, so the picture shows it active.
    form.disconect()->setEnabled(true);

    form.Memo1()->setPlainText(
        QString::fromUtf8("Обмен пакетами с localhost [127.0.0.1]:\n"
                          "Ответ от 127.0.0.1: число байт=32 время<1мс TTL=64\n"
                          "Ответ от 127.0.0.1: число байт=32 время<1мс TTL=64\n"
                          "Ответ от 127.0.0.1: число байт=32 время<1мс TTL=64\n"
                          "Ответ от 127.0.0.1: число байт=32 время<1мс TTL=64\n"
                          "Статистика Ping для 127.0.0.1:\n"
                          "    Пакетов: отправлено = 4, получено = 4, потеряно = 0\n"
                          "    (0% потерь)"));
}

// Prints each written path to stdout and each failure to stderr. It returns false so main can
// record the failure and still write the remaining pictures.
bool Save(const QPixmap& picture, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A menu that is not open has no laid-out size yet; polishing and resizing it first gives the grab
// its real size.
QPixmap MenuPicture(QMenu* menu) {
    menu->ensurePolished();
    menu->adjustSize();
    return menu->grab();
}

// The tool bar pictures in a row, then the 35 tray frames and the resting tray icon.
QPixmap IconSheet() {
    const Glyph glyphs[] = {Glyph::Options, Glyph::FloatingWindow, Glyph::Export, Glyph::About,
                            Glyph::Exit,    Glyph::Reset,          Glyph::Pause,  Glyph::Run};
    // Twelve 36-pixel cells with 4-pixel margins give 440 x 152. Tool bar icons sit at 4+34*i in
    // the top row and menu-size icons at 282+19*i, so the eighth lands at 415. Tray frames wrap
    // every 12: frame 13 goes to column 1, row 1, at (40, 74). The resting icon takes column 11,
    // row 2, at (400, 108).
    QPixmap sheet(36 * 12 + 8, 36 * 4 + 8);
    sheet.fill(QColor(0xed, 0xf1, 0xf6));
    QPainter p(&sheet);
    for (int i = 0; i < 8; ++i) {
        p.drawPixmap(4 + 34 * i, 4, GlyphPixmap(glyphs[i], kToolBarIconSize));
        p.drawPixmap(282 + 19 * i, 11, GlyphPixmap(glyphs[i], kMenuIconSize));
    }
    for (int i = 0; i < kTrayFrameCount; ++i)
        p.drawPixmap(4 + (i % 12) * 36, 40 + (i / 12) * 34, GlobeFrame(i));
    p.drawPixmap(4 + 11 * 36, 40 + 2 * 34, DefIcon32().pixmap(kTrayIconSize, kTrayIconSize));
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the caller picked one, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplyLook(app);
    InstallLanguage(app, "ru");
    // Defaults to "screenshots" under the current folder; mkpath also succeeds when the folder
    // already exists.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir folder;
    if (!folder.mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out));
        return 1;
    }
    folder.setPath(out);

    ScriptedDialogs dialogs;

    ProgramFlags flags;
    TMainForm form(dialogs, flags);
    // Stops every timer of the form right after construction, so no tick changes the sample
    // figures between grabs.
    for (QTimer* t : form.findChildren<QTimer*>()) t->stop();
    FillSamples(form);
    form.show();
    // Lets the shown window lay out and paint before the first grab.
    QApplication::processEvents();

    bool ok = true;
    for (int page = 0; page < form.Tabliti()->count(); ++page) {
        form.Tabliti()->setCurrentIndex(page);
        QApplication::processEvents();
        // Save is evaluated before `ok`, so one failed save does not skip the later ones.
        ok = Save(form.grab(), folder, QStringLiteral("page-%1.png").arg(page)) && ok;
    }
    form.ShowMeter(SampleView(true));
    form.Tabliti()->setCurrentIndex(TMainForm::TrafficPage);
    QApplication::processEvents();
    ok = Save(form.grab(), folder, QStringLiteral("page-2-megabyte.png")) && ok;

    // Only the first four top-level menus are saved, under these names; with fewer menus, fewer
    // files are written.
    const QList<QAction*> menus = form.MainMenu1()->actions();
    const char* names[] = {"file", "edit", "settings", "help"};
    for (int i = 0; i < menus.size() && i < 4; ++i)
        ok = Save(MenuPicture(menus[i]->menu()), folder,
                  QStringLiteral("menu-%1.png").arg(QString::fromLatin1(names[i]))) &&
             ok;
    ok = Save(MenuPicture(form.TabList1()), folder, QStringLiteral("menu-tablist1.png")) && ok;
    ok = Save(MenuPicture(form.connectpopup()), folder, QStringLiteral("menu-connectpopup.png")) &&
         ok;
    ok = Save(MenuPicture(form.TrayPopUp()), folder, QStringLiteral("menu-traypopup.png")) && ok;
    ok = Save(IconSheet(), folder, QStringLiteral("icons.png")) && ok;

    // The export dialog part way through an export, and the about window.
    TExpStats exportDialog(&form);
    // These indexes and the progress value of 64 show the dialog part way through an export.
    exportDialog.StartMounce()->setCurrentIndex(2);
    exportDialog.EndMounce()->setCurrentIndex(1);
    exportDialog.YearEnd()->setValue(2008);
    exportDialog.format()->setCurrentIndex(1);
    exportDialog.ProgressBar1()->setValue(64);
    exportDialog.show();
    QApplication::processEvents();
    ok = Save(exportDialog.grab(), folder, QStringLiteral("export-dialog.png")) && ok;
    exportDialog.hide();

    testing::FakeDesktopLauncher launcher;
    // The about window gets a fake launcher, which only records what it is asked to open.
    TShowAbout about(launcher, &form);
    about.show();
    QApplication::processEvents();
    ok = Save(about.grab(), folder, QStringLiteral("about.png")) && ok;
    about.hide();

    // Each history window is grabbed and saved under the name it is given, and the result joins
    // `ok`.
    ok = testing::SaveHistoryPictures([&folder](QWidget& window, const char* name) {
             return Save(window.grab(), folder, QString::fromLatin1(name));
         }) &&
         ok;
    // Exits with 1 if any picture could not be written.
    return ok ? 0 : 1;
}
