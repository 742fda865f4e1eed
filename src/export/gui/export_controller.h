#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "export/stats_report.h"
#include "gui/command.h"

class QWidget;

namespace kestrova {

class Dialogs;
class TExpStats;

// The statistics export's command of the main window.
struct ExportCommands {
    Command exportStats;  // the export dialog
};

// The statistics export: the export dialog, made anew for each command over `window`, writes
// reports of the month files in `statsFolder` with `decimalSeparator` in their numbers and
// their money as `money` says at each export (nothing: the cost followed by "р.").
class ExportController : public QObject {
public:
    ExportController(ExportCommands& commands, QWidget& window, Dialogs& dialogs,
                     std::filesystem::path statsFolder, char decimalSeparator,
                     std::function<std::optional<ReportMoney>()> money = {})
        : window_(window),
          dialogs_(dialogs),
          statsFolder_(std::move(statsFolder)),
          decimalSeparator_(decimalSeparator),
          money_(std::move(money)) {
        connect(&commands.exportStats, &Command::run, this, &ExportController::ExportRunClick);
    }

    void ExportRunClick();  // the export dialog

    // One export with the dialog's choices; the dialog stays open.
    void exportClick(TExpStats& dialog);

private:
    QWidget& window_;
    Dialogs& dialogs_;
    std::filesystem::path statsFolder_;
    char decimalSeparator_;
    std::function<std::optional<ReportMoney>()> money_;
};

}  // namespace kestrova
