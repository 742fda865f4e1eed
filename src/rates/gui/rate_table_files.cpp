/*
 * Runs the open and save dialogs for the rate table and the quiet load at start, reading and
 * writing through rate_file. The path goes into the settings' Table entry after a complete open or
 * any successful save. Open refills the table and calls the showTable_ hook, then reports skipped
 * lines or a foreign line. Save asks where needed, writes, informs the user and clears the
 * modified flag.
 */
#include "rates/gui/rate_table_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include "base/settings.h"
#include "gui/dialogs.h"
#include "gui/locale_bridge.h"
#include "rates/rate_file.h"
#include "rates/rate_table.h"

namespace kestrova {

namespace {
const char* const kFilter = QT_TRANSLATE_NOOP("Rates", "Файл расценок (*.kvtl)");

void Fill(RateTable& table, const RateFileContent& content) {
    table.Clear();
    // Append numbers the rows again from 1; the numbers read from the file are not passed on.
    for (const RateRow& row : content.rows) table.Append(row.start, row.end, row.price, row.day);
}
}  // namespace

void RateTableFiles::RememberTable(const std::filesystem::path& file) {
    try {
        settings_.Write(SettingChanges().Text(setting::Table, file.string()));
    } catch (const IniWriteError& error) {
        // A failed write of the setting is shown, but it does not undo the open or save that
        // called it.
        dialogs_.Error(parent_, QString::fromStdString(error.what()));
    }
}

bool RateTableFiles::Open() {
    const QString name =
        dialogs_.OpenFile(parent_, QCoreApplication::translate("Rates", "Открыть файл"),
                          QCoreApplication::translate("Rates", kFilter));
    // An empty name means the dialog was cancelled, and the table is left as it was.
    if (name.isEmpty()) return false;
    const auto content = ReadRateFile(PathOf(name));
    if (!content) {
        dialogs_.Error(parent_,
                       QCoreApplication::translate("Rates", "Ошибка доступа к файлу%1!").arg(name));
        return false;
    }
    Fill(table_, *content);
    if (showTable_) showTable_();
    if (!content->undecodableLines.empty()) {
        QString lines;
        for (const int line : content->undecodableLines)
            lines += (lines.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(line);
        dialogs_.Error(parent_,
                       (content->undecodableLines.size() == 1
                            ? QCoreApplication::translate(
                                  "Rates", "Строка %1 файла %2 не читается как UTF-8 и пропущена.")
                            : QCoreApplication::translate(
                                  "Rates", "Строки %1 файла %2 не читаются как UTF-8 и пропущены."))
                           .arg(lines, name));
    }
    if (content->stoppedAtForeignLine) {
        dialogs_.Error(parent_, QCoreApplication::translate("Rates", "Несовместимый тип файла!"));
        // The rows before the foreign line stay in the table, so this counts as a change, but the
        // file is not remembered.
        return true;
    }
    RememberTable(PathOf(name));
    return true;
}

bool RateTableFiles::Save() {
    if (!table_.Modified() &&
        !dialogs_.Question(parent_, QCoreApplication::translate(
                                        "Rates", "Таблица не была изменена. Сохранить её?")))
        return false;
    QString name;
    for (;;) {
        name = dialogs_.SaveFile(parent_, QCoreApplication::translate("Rates", "Сохранить файл"),
                                 QCoreApplication::translate("Rates", kFilter));
        if (name.isEmpty()) return false;
        // A name that does not exist needs no question; declining to replace a file opens the save
        // dialog again instead of ending the command.
        if (!QFileInfo::exists(name)) break;
        const QString question =
            QCoreApplication::translate("Rates", "Файл %1 существует. Заменить его?").arg(name);
        if (dialogs_.Question(parent_, question)) break;
    }
    const std::filesystem::path file = RateFileName(PathOf(name));
    if (!WriteRateFile(file, table_.Rows())) {
        dialogs_.Error(
            parent_,
            QCoreApplication::translate(
                "Rates", "Не удаётся произвести запись. Возможно носитель защищён от записи."));
        return false;
    }
    dialogs_.Information(parent_,
                         QCoreApplication::translate("Rates", "Данные успешно записаны в файл."));
    RememberTable(file);
    table_.SetModified(false);
    return true;
}

void RateTableFiles::LoadAtStart() {
    settings_.Refresh();
    const std::string name = settings_.Text(setting::Table);
    if (name.empty()) return;
    const auto content = ReadRateFile(name);
    // An unreadable file is ignored, and skipped or foreign lines are not reported here; the
    // caller shows the rows.
    if (content) Fill(table_, *content);
}

}  // namespace kestrova
