/*
 * Provides the entry points for adding, editing, deleting and clearing rates in a RateTable.
 * Adding and editing go through RunRateDialog, which builds a TDriver with MakeRateDialog,
 * prefilled from the row being edited or from AddModeFields with the current time and weekday, and
 * runs it modally. It returns true only when the dialog is accepted. Edit and delete first turn
 * the selected row into a valid index with RowOf, and delete asks the user to confirm.
 */
#include "rates/gui/rate_commands.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTime>

#include "gui/dialogs.h"
#include "rates/gui/driver.h"
#include "rates/gui/price_edit.h"
#include "rates/rate_editing.h"
#include "rates/rate_table.h"

namespace kestrova {

namespace {

// The table's texts (rates/rate_editing.h) in the interface's language.
QString Text(const char* utf8) {
    return QCoreApplication::translate("Rates", utf8);
}

// The row `selectedRow` names, if the table has it.
std::optional<std::size_t> RowOf(int selectedRow, const RateTable& table) {
    // -1 (no selection) or an index at or past Count() gives no row.
    if (selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= table.Count())
        return std::nullopt;
    return static_cast<std::size_t>(selectedRow);
}

void ShowError(QWidget* parent, Dialogs& dialogs, const QString& text) {
    dialogs.Error(parent, text);
}

// Qt's long notation ends in a time-zone name ("HH:mm:ss t"); the clock's long time does not.
QString WithoutTimeZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        // A quote toggles quoting and is itself kept; a 't' inside quotes is kept too. "HH:mm:ss
        // t" becomes "HH:mm:ss ", then "HH:mm:ss" after trimming.
        if (c == u'\'') quoted = !quoted;
        if (quoted || c != u't') result += c;
    }
    return result.trimmed();
}

}  // namespace

QString LongTimeText(const QLocale& locale, const QTime& time) {
    // Formats the time with the locale's long format minus its time-zone part.
    return locale.toString(time, WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

std::unique_ptr<TDriver> MakeRateDialog(QWidget* parent, Dialogs& dialogs, RateTable& table,
                                        std::optional<std::size_t> editRow, const QLocale& locale,
                                        const QDateTime& now) {
    auto dialog = std::make_unique<TDriver>(table, editRow, dialogs, locale, parent);
    if (editRow) {
        // No fields means the stored price cannot be read with this separator; a null dialog then
        // tells RunRateDialog to report it.
        const std::optional<RateFields> fields =
            EditModeFields(table.Row(*editRow), dialog->Cost()->DecimalSeparator());
        if (!fields) return nullptr;
        dialog->ShowFields(*fields);
    } else {
        // Qt's dayOfWeek counts 1 for Monday through 7 for Sunday.
        dialog->ShowFields(AddModeFields(table, LongTimeText(locale, now.time()).toStdString(),
                                         now.date().dayOfWeek()));
    }
    return dialog;
}

bool RunRateDialog(QWidget* parent, Dialogs& dialogs, RateTable& table,
                   std::optional<std::size_t> editRow, const QLocale& locale,
                   const QDateTime& now) {
    // A row past the end fails before any dialog is built, which also keeps the table.Row call
    // below in range.
    if (editRow && *editRow >= table.Count()) return false;
    const std::unique_ptr<TDriver> dialog =
        MakeRateDialog(parent, dialogs, table, editRow, locale, now);
    // Only edit mode can give a null dialog, so *editRow is set and in range here.
    if (!dialog) {
        ShowError(parent, dialogs,
                  QString::fromStdString(PriceNotANumberMessage(table.Row(*editRow).price)));
        return false;
    }
    return dialog->exec() == QDialog::Accepted;
}

bool EditRateCommand(QWidget* parent, Dialogs& dialogs, RateTable& table, int selectedRow,
                     EditTrigger trigger, const QLocale& locale) {
    const std::optional<std::size_t> row = RowOf(selectedRow, table);
    if (!row) {
        // Only the Command trigger reports a missing selection; other triggers return false
        // silently.
        if (trigger == EditTrigger::Command)
            ShowError(parent, dialogs, Text(rate_texts::kSelectToEdit));
        return false;
    }
    return RunRateDialog(parent, dialogs, table, row, locale);
}

bool DeleteRateCommand(QWidget* parent, Dialogs& dialogs, RateTable& table, int selectedRow) {
    const std::optional<std::size_t> row = RowOf(selectedRow, table);
    if (!row) {
        ShowError(parent, dialogs, Text(rate_texts::kSelectToDelete));
        return false;
    }
    // Cancelling the question leaves the table as it is.
    if (!dialogs.OkCancel(parent, Text(rate_texts::kDeleteQuestion))) return false;
    DeleteRate(table, *row);
    return true;
}

// Clearing needs no selection or question, so it always reports a change.
bool ClearRatesCommand(RateTable& table) {
    ClearRates(table);
    return true;
}

}  // namespace kestrova
