#pragma once

#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "settings/gui/options.h"
#include "settings/options_handlers.h"
#include "settings/options_settings.h"

class QTimer;
class QWidget;

namespace kestrova {

class Autostart;
class Dialogs;
class InterfaceTable;
class MeteredFlags;
class TraySettings;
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
    // The money format of the main window's fields (0 to 4).
    std::function<void(int)> setCostFormat;
    // The log size control, run with the metering tick.
    std::function<void(bool)> setLogSizeControl;
    // Opens a log viewer on the file `path` over `parent`.
    std::function<void(QWidget* parent, const QString& path)> viewLog;
};

// The options dialog: at most one at a time (PrefShow), each opening a fresh one loaded from
// Config.ini, centred on `window`. Apply writes the controls back and hands the rest to the
// running program: `tray`, the run-minimised timer `onrunminim`, and the ports.
class OptionsController : public OptionsHandlers, private OptionsEffects {
public:
    // `tray` is used only once a dialog applies: it may be constructed after this controller.
    OptionsController(QWidget& window, ProgramFlags& flags, TraySettings& tray, QTimer& onrunminim,
                      OptionsPorts ports);
    ~OptionsController() override;
    OptionsController(const OptionsController&) = delete;
    OptionsController& operator=(const OptionsController&) = delete;

    void PrefButClick() override;
    void N2Click() override;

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
    void SetCostFormat(int costFormat) override;
    void SetLogSizeControl(bool on) override;
    void SetMinimizeToTray(bool on) override;
    void SetTrayIconVisible(bool visible) override;
    void ShowMainWindow() override;

    QWidget& window_;
    ProgramFlags& flags_;
    TraySettings& tray_;
    QTimer& onrunminim_;
    OptionsPorts ports_;
    QPointer<TOptions> dialog_;
    std::optional<std::string> autostartProblem_;
    bool opacityWriteReported_ = false;
};

}  // namespace kestrova
