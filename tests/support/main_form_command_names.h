/*
 * Pairs each command object inside a MainFormCommands with the name of the controller operation it
 * runs, so a test can walk the whole list and report a failure by that name. The function takes
 * the struct by reference and returns pointers to its fields, so the vector is usable only while
 * that MainFormCommands object lives. The names are string literals and stay valid for the whole
 * run.
 */
#pragma once

#include <utility>
#include <vector>

#include "shell/main_form_commands.h"

namespace kestrova::testing {

// Every command of the main window, each with the name of the controller operation it runs.
inline std::vector<std::pair<Command*, const char*>> NamedCommands(MainFormCommands& c) {
    // Entries are grouped by the member of `c` they belong to, 39 pairs in all, and no two share a
    // name, so each name alone identifies its command.
    return {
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
        {&c.rates.pageChosen, "CostTabChange"},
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
        {&c.history.history, "HistoryClick"},
    };
}

}  // namespace kestrova::testing
