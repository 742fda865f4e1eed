/*
 * Runs the statistics export from the main window's command. ExportRunClick makes a fresh modal
 * TExpStats over the window and routes its export button to exportClick, which may run several
 * times while the dialog stays open. Each export checks the period, asks for a file name through
 * Dialogs with the filter entry kept on the dialog, asks before replacing an existing file, builds
 * the whole report while moving the gauge, and then writes it. Each failure is shown in a message
 * box, and the dialog stays open.
 */
#include "export/gui/export_controller.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <system_error>

#include "export/gui/exp_stats.h"
#include "export/report_file.h"
#include "export/stats_report.h"
#include "gui/dialogs.h"
#include "gui/locale_bridge.h"

namespace kestrova {

namespace {

// The filters' texts in the interface's language.
QString Text(const char* utf8) {
    // The context must match the one in QT_TRANSLATE_NOOP below, or the filters are never
    // translated.
    return QCoreApplication::translate("Export", utf8);
}

const char kHtmlFilter[] = QT_TRANSLATE_NOOP("Export", "HTML файл (*.html)");
const char kCsvFilter[] = QT_TRANSLATE_NOOP("Export", "CSV файл (*.csv)");

bool Exists(const std::filesystem::path& path) {
    // symlink_status counts a dangling link as existing; any other error gives file_type::none,
    // which also counts as existing, so the replace question is still asked.
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

void ExportController::ExportRunClick() {
    TExpStats dialog(&window_);
    // Capturing the dialog by reference holds because exec blocks until it closes, and the
    // connection dies with the dialog.
    QObject::connect(dialog.exportButton(), &QPushButton::clicked, &dialog,
                     [this, &dialog] { exportClick(dialog); });
    dialog.exec();
}

void ExportController::exportClick(TExpStats& dialog) {
    const ExportPeriod period = dialog.Period();
    if (!StartsBeforeEnd(period)) {
        dialogs_.Error(&dialog, QCoreApplication::translate(
                                    "Export", "Начальный период должен быть меньше конечного!"));
        return;
    }
    const ExportFormat format = dialog.Format();
    // CSV preselects its own entry; for HTML the entry left from the previous export stays.
    if (format == ExportFormat::Csv) dialog.selectedFilter = Text(kCsvFilter);
    const QString chosen = dialogs_.SaveFileFiltered(&dialog, QStringLiteral("Save file"),
                                                     Text(kHtmlFilter) + ";;" + Text(kCsvFilter),
                                                     dialog.selectedFilter);
    // An empty name means the user cancelled.
    if (chosen.isEmpty()) return;

    // The name derived from the typed one and the format is the one that is checked, written and
    // shown in messages.
    const std::string targetText = ExportTargetName(chosen.toStdString(), format);
    const std::filesystem::path target = PathOf(QString::fromStdString(targetText));
    const QString shown = QString::fromStdString(targetText);
    if (Exists(target) &&
        !dialogs_.Question(
            &dialog, QCoreApplication::translate(
                         "Export", "Файл с данным именем существует. Вы Желаете заменить его?")))
        return;

    QProgressBar& gauge = *dialog.ProgressBar1();
    const int n = FurtherMonths(period);
    // Read at each export, so current money settings apply; without a function the report falls
    // back to the cost followed by the ruble sign.
    const std::optional<ReportMoney> money = money_ ? money_() : std::nullopt;
    std::string report;
    try {
        report = BuildReport(
            format, period, statsFolder_, decimalSeparator_,
            [&](int i) {
                const GaugeState state = GaugeAfterMonth(i, n);
                gauge.setVisible(true);
                gauge.setValue(state.value);
                gauge.setVisible(state.visible);
            },
            money);
    } catch (const MonthReadError& error) {
        dialogs_.Error(&dialog, QCoreApplication::translate(
                                    "Export", "Не удалось прочитать файл статистики %1")
                                    .arg(QString::fromStdString(error.what())));
        return;
    }
    if (const std::optional<std::string> reason = WriteReportFile(target, report))
        dialogs_.Error(&dialog,
                       QCoreApplication::translate("Export", "Не удалось записать файл \"%1\": %2")
                           .arg(shown, QString::fromStdString(*reason)));
}

}  // namespace kestrova
