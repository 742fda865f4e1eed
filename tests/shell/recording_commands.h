#pragma once

#include <QTabWidget>
#include <string>
#include <utility>
#include <vector>

#include "shell/main_form.h"

namespace kestrova::testing {

// Connected to every command of a main window, it notes the name of the controller's operation
// behind each command the window runs, and answers its close requests.
class RecordingCommands {
public:
    std::vector<std::string> calls;
    std::vector<int> pages;  // the page of each pageChosen
    CloseAction closeAction = CloseAction::Close;

    explicit RecordingCommands(TMainForm& form) {
        MainFormCommands& c = form.Commands();
        const std::pair<Command*, const char*> named[] = {
            {&c.meter.created, "FormCreate"},
            {&c.meter.destroying, "FormDestroy"},
            {&c.meter.shownAgain, "FormShown"},
            {&c.meter.tick, "TimerTimer"},
            {&c.meter.trafficFreeze, "MinusTraficTimer"},
            {&c.meter.monthChange, "TimerMinimizeTimer"},
            {&c.meter.logSizeControl, "sizekntrTimer"},
            {&c.meter.resetStats, "ResetStatsClick"},
            {&c.meter.pause, "PauseButClick"},
            {&c.meter.run, "RunButClick"},
            {&c.rates.open, "openTabClick"},
            {&c.rates.save, "SaveTabClick"},
            {&c.rates.add, "add_tClick"},
            {&c.rates.edit, "edit_tClick"},
            {&c.rates.remove, "Del_tClick"},
            {&c.rates.clear, "clear_tClick"},
            {&c.rates.rowOpened, "TimeList2DblClick"},
            {&c.exportStats.exportStats, "ExportRunClick"},
            {&c.options.open, "PrefButClick"},
            {&c.floatingWindow.toggle, "ToolButton1Click"},
            {&c.floatingWindow.toggleFromTray, "N33Click"},
            {&c.floatingWindow.refresh, "RefreshTimer"},
            {&c.tray.showWindow, "MoneyClick"},
            {&c.tray.hintDue, "Hint1Timer"},
            {&c.tray.hideAtStart, "onrunminimTimer"},
            {&c.dialUp.refresh, "AutoUpdateTimer"},
            {&c.dialUp.listClicked, "ConnectionsListViewClick"},
            {&c.dialUp.hangUp, "SpeedButton22Click"},
            {&c.ping.start, "Button1Click"},
            {&c.ping.stop, "Button2Click"},
            {&c.ping.probe, "pingtimerTimer"},
            {&c.shell.exit, "ExitButtonClick"},
            {&c.shell.help, "N21Click"},
            {&c.shell.webSite, "N23Click"},
            {&c.shell.modemSettings, "N24Click"},
            {&c.shell.networkConnections, "N25Click"},
            {&c.about.about, "HelpButClick"},
        };
        for (const auto& [command, name] : named)
            QObject::connect(command, &Command::run, [this, name = name] { calls.push_back(name); });
        QObject::connect(&c.rates.pageChosen, &Command::run, [this, &form] {
            calls.push_back("CostTabChange");
            pages.push_back(form.Tabliti()->currentIndex());
        });
        form.SetCloseQuery([this] {
            calls.push_back("FormClose");
            return closeAction;
        });
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& call : calls) n += call == name ? 1 : 0;
        return n;
    }
};

}  // namespace kestrova::testing
