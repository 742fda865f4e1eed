#pragma once

#include <QObject>
#include <filesystem>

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
// reports of the month files in `statsFolder` with `decimalSeparator` in their numbers.
class ExportController : public QObject {
public:
    ExportController(ExportCommands& commands, QWidget& window, Dialogs& dialogs,
                     std::filesystem::path statsFolder, char decimalSeparator)
        : window_(window),
          dialogs_(dialogs),
          statsFolder_(std::move(statsFolder)),
          decimalSeparator_(decimalSeparator) {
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
};

}  // namespace kestrova
