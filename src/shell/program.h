#pragma once

#include <QLocale>
#include <filesystem>
#include <memory>

#include "budget/gui/budget_controller.h"
#include "export/gui/export_controller.h"
#include "history/gui/history_controller.h"
#include "nettools/gui/dial_up_controller.h"
#include "nettools/gui/ping_controller.h"
#include "nettools/gui/shell_command_controller.h"
#include "notification/gui/floating_window_controller.h"
#include "notification/gui/tray_controller.h"
#include "rates/gui/rate_controller.h"
#include "settings/gui/options_controller.h"
#include "shell/main_controller.h"
#include "shell/mqtt_controller.h"
#include "windows/gui/about_controller.h"

namespace kestrova {

class Autostart;
class DesktopLauncher;
class Dialogs;
class DialUpList;
class EchoClient;
class InterfaceTable;
class Meter;
class PeriodBook;
class ShownFigures;
class MeteredFlags;
class RateTable;
class TMainForm;
class TrayHost;
struct ProgramFlags;

// What the desktop and the system give the windows; the entry owns them.
struct ProgramPorts {
    Autostart& autostart;
    InterfaceTable& interfaces;
    TrayHost& trayHost;  // the desktop's notification area, as it comes and goes
    // The network tools' ports; a tool without its port does nothing.
    DialUpList* dialUps = nullptr;
    EchoClient* echo = nullptr;
    // The billing period's figures: the tray hint and the floating window add the projection.
    PeriodBook* periods = nullptr;
    // The network manager's metered flags, shown beside each link in the options.
    const MeteredFlags* meteredFlags = nullptr;
    // The desktop's notifications; without them the budget's alerts take the fallbacks.
    DesktopNotifications* notifications = nullptr;
    // Places the floating window where the desktop takes no position from the program.
    WindowPlacer* placer = nullptr;
};

// The program's controllers, one per subsystem, each given the main window's commands,
// widgets and timers it drives and the ports it needs; each connects its own. They
// disconnect as they end.
class Program {
public:
    Program(TMainForm& form, ProgramFlags& flags, Settings& settings, Meter& meter,
            RateTable& rates, Dialogs& dialogs, DesktopLauncher& launcher,
            const ProgramFolders& folders, const QLocale& locale, ProgramPorts ports);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MainController& Main() { return main_; }
    TrayController& Tray() { return tray_; }
    FloatingWindowController& FloatingWindow() { return floatingWindow_; }
    BudgetController& Budget() { return budget_; }
    // The last steps of start-up, once the main window's own have run: the tray settings,
    // and the floating window when StatWin asks for it.
    void Started();

private:
    Settings& settings_;
    RateTable& rateTable_;
    // The lock on what the tick owns: the meter, the ledger and the period's figures.
    MeterLock lock_;
    // What the windows show of the tick, read through this alone (it holds the lock while it
    // reads).
    std::unique_ptr<ShownFigures> shown_;
    // The periods' rule and free hours, parsed once per change of the settings.
    Settings::Subscription periodSettings_;
    RateController rates_;
    MainController main_;
    ExportController export_;
    OptionsController options_;
    FloatingWindowController floatingWindow_;
    TrayController tray_;
    DialUpController dialUp_;
    PingController ping_;
    ShellCommandController shellCommands_;
    AboutController about_;
    HistoryController history_;
    BudgetController budget_;
    MqttController mqtt_;
};

}  // namespace kestrova
