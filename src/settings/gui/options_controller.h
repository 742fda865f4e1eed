#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "gui/command.h"
#include "settings/gui/options.h"
#include "settings/options_settings.h"

class QTimer;
class QWidget;

namespace kestrova {

class Autostart;
class Dialogs;
class InterfaceTable;
class MeteredFlags;
struct ProgramFlags;

// What the options dialog reaches beyond the main window's widgets.
struct OptionsPorts {
    Dialogs& dialogs;
    Autostart& autostart;
    InterfaceTable& interfaces;  // the links offered as the metered one
    // The network manager's word on each link, shown beside it; may be null.
    const MeteredFlags* meteredFlags = nullptr;
    Settings& settings;
    char decimalSeparator = ',';
    // Opens a log viewer on the file `path` over `parent`.
    std::function<void(QWidget* parent, const QString& path)> viewLog;
};

// The options dialog's command of the main window.
struct OptionsCommands {
    Command open;
};

// The options dialog: at most one at a time (PrefShow), each opening a fresh one loaded from
// Config.ini, centred on `window`. Apply writes the controls back and hands the rest to the
// running program: the run-minimised timer `onrunminim` and the autostart entry; the rest
// of it follows the settings.
class OptionsController : public QObject, private OptionsEffects {
public:
    OptionsController(OptionsCommands& commands, QWidget& window, ProgramFlags& flags,
                      QTimer& onrunminim, OptionsPorts ports);
    ~OptionsController() override;
    OptionsController(const OptionsController&) = delete;
    OptionsController& operator=(const OptionsController&) = delete;

    void PrefButClick();  // the options dialog
    void N2Click();       // the options dialog on the floating window's page

    // The open dialog, or null.
    TOptions* Dialog() const { return dialog_; }

    // The dialog's commands.
    bool BitBtn1Click();  // Apply; false when a write was refused
    void OkBtnClick();
    void BitBtn3Click();
    void Panel1Click();
    void SecretPanel2Click();
    void Button1Click();
    void TrackBar1Change(int position);
    void Button2Click();
    void Button3Click();

private:
    void Open(int page);
    QList<TOptions::LinkChoice> LinkChoices();

    void SetAutostart(bool on) override;
    void SetRunMinimizedDelay(int milliseconds) override;

    QWidget& window_;
    ProgramFlags& flags_;
    QTimer& onrunminim_;
    OptionsPorts ports_;
    QPointer<TOptions> dialog_;
    std::optional<std::string> autostartProblem_;
    bool opacityWriteReported_ = false;
};

}  // namespace kestrova
