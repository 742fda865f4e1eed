#pragma once

#include <QLocale>
#include <QObject>
#include <filesystem>
#include <functional>

#include "gui/command.h"
#include "rates/gui/rate_table_files.h"

class QTabWidget;
class QTreeWidget;
class QWidget;

namespace kestrova {

class Dialogs;
class RateTable;
struct ProgramFlags;

// The rate table's commands of the main window, and the page the user chose, which is
// remembered in the settings beside the rate table's file.
struct RateTableCommands {
    Command open;
    Command save;
    Command add;
    Command edit;
    Command remove;
    Command clear;
    Command rowOpened;   // a double click on the list
    Command pageChosen;  // the user switched pages
};

// The rate table's commands: the rate dialog, deleting and clearing rows, the rate table
// files, and the page of `pages` remembered in the settings, each connected to its command.
// It drives the rate list and sets TabEdit; `showTabEdit` shows the flag (the window's caption
// marker).
class RateController : public QObject {
public:
    RateController(RateTableCommands& commands, QWidget& window, QTreeWidget& timeList,
                   const QTabWidget& pages, RateTable& table, Dialogs& dialogs, ProgramFlags& flags,
                   Settings& settings, QLocale locale, std::function<void()> showTabEdit);

    // At start: the table file the settings name, quietly, then the rows in the list.
    void LoadAtStart();

    void openTabClick();
    void SaveTabClick();
    void add_tClick();
    void edit_tClick();
    void Del_tClick();
    void clear_tClick();
    void TimeList2DblClick();
    void CostTabChange(int page);  // the user switched to page `page`

private:
    void ShowRates();
    void ShowModified();

    QWidget& window_;
    QTreeWidget& timeList_;
    RateTable& table_;
    Dialogs& dialogs_;
    ProgramFlags& flags_;
    Settings& settings_;
    QLocale locale_;
    std::function<void()> showTabEdit_;
    RateTableFiles files_;
};

}  // namespace kestrova
