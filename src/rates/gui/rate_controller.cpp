/*
 * Connects each rate-table command of the main window to a slot that runs the matching command
 * function or RateTableFiles call, and when that reports a change, refills the rate list and then
 * the modified flag. ShowRates and ShowModified are the shared tail: the list is refilled from the
 * table, then ProgramFlags and the caption hook are set from table_.Modified(). The page chosen in
 * the tab widget is written to the settings only while their TabSave flag is on.
 */
#include "rates/gui/rate_controller.h"

#include <QTabWidget>
#include <QTreeWidget>

#include "base/program_flags.h"
#include "base/settings.h"
#include "gui/dialogs.h"
#include "rates/gui/rate_commands.h"
#include "rates/gui/rate_list_view.h"
#include "rates/rate_table.h"

namespace kestrova {

// files_ is declared after settings_, so it receives an initialized reference; pages is captured
// by reference in the pageChosen lambda and must outlive this controller.
RateController::RateController(RateTableCommands& commands, QWidget& window, QTreeWidget& timeList,
                               const QTabWidget& pages, RateTable& table, Dialogs& dialogs,
                               ProgramFlags& flags, Settings& settings, QLocale locale,
                               std::function<void()> showTabEdit)
    : window_(window),
      timeList_(timeList),
      table_(table),
      dialogs_(dialogs),
      flags_(flags),
      settings_(settings),
      locale_(std::move(locale)),
      showTabEdit_(std::move(showTabEdit)),
      files_(&window, dialogs, table, settings_) {
    // A table just read is on the window before any message about it.
    files_.SetShowTable([this] { ShowRateRows(timeList_, table_); });
    connect(&commands.open, &Command::run, this, &RateController::openTabClick);
    connect(&commands.save, &Command::run, this, &RateController::SaveTabClick);
    connect(&commands.add, &Command::run, this, &RateController::add_tClick);
    connect(&commands.edit, &Command::run, this, &RateController::edit_tClick);
    connect(&commands.remove, &Command::run, this, &RateController::Del_tClick);
    connect(&commands.clear, &Command::run, this, &RateController::clear_tClick);
    connect(&commands.rowOpened, &Command::run, this, &RateController::TimeList2DblClick);
    connect(&commands.pageChosen, &Command::run, this,
            [this, &pages] { CostTabChange(pages.currentIndex()); });
}

void RateController::ShowRates() {
    ShowRateRows(timeList_, table_);
    ShowModified();
}

void RateController::ShowModified() {
    // The flag is copied on every call, so it follows the table whichever command changed it.
    flags_.rateTableModified = table_.Modified();
    if (showTabEdit_) showTabEdit_();
}

void RateController::LoadAtStart() {
    files_.LoadAtStart();
    ShowRates();
}

void RateController::openTabClick() {
    if (files_.Open()) ShowRates();
}

void RateController::SaveTabClick() {
    // ShowModified runs even when Save returned false; the rows are unchanged by a save, so the
    // list is not refilled.
    files_.Save();
    ShowModified();
}

void RateController::add_tClick() {
    if (RunRateDialog(&window_, dialogs_, table_, std::nullopt, locale_)) ShowRates();
}

void RateController::edit_tClick() {
    if (EditRateCommand(&window_, dialogs_, table_, SelectedRateRow(timeList_),
                        EditTrigger::Command, locale_))
        ShowRates();
}

void RateController::TimeList2DblClick() {
    if (EditRateCommand(&window_, dialogs_, table_, SelectedRateRow(timeList_),
                        EditTrigger::DoubleClick, locale_))
        ShowRates();
}

void RateController::Del_tClick() {
    if (DeleteRateCommand(&window_, dialogs_, table_, SelectedRateRow(timeList_))) ShowRates();
}

void RateController::clear_tClick() {
    if (ClearRatesCommand(table_)) ShowRates();
}

void RateController::CostTabChange(int page) {
    // Settings are refreshed before the TabSave flag is read; with the flag off the page is not
    // stored. A failed write is reported, and the page switch itself stands.
    settings_.Refresh();
    if (!settings_.Flag(setting::TabSave)) return;
    try {
        settings_.Write(SettingChanges().Integer(setting::Tab, page));
    } catch (const IniWriteError& error) {
        dialogs_.Error(&window_, QString::fromStdString(error.what()));
    }
}

}  // namespace kestrova
