// The export dialog driven as a user does: choices, the save dialog, the replace question,
// the gauge, and the faults of a file that cannot be written.
#include "export/gui/export_controller.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include "base/text_codec.h"
#include "export/gui/exp_stats.h"
#include "support/fakes.h"
#include "support/gui_app.h"
#include "support/modal_answerer.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

// The literals in this file are UTF-8, so Russian texts pass through fromUtf8 before they are
// compared with widget text.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class ExportDialog : public ::testing::Test {
protected:
    // This runs after all members are built, so the stats folder exists before any test body
    // exports.
    ExportDialog() { fs::create_directory(stats()); }
    fs::path stats() const { return dir.path() / "stats"; }
    // Targets are absolute paths inside the temporary folder, as a save dialog would return them.
    QString Target(const char* name) const {
        return QString::fromStdString((dir.path() / name).string());
    }
    // The default text gives a month 60 seconds and nothing else; the file's presence is what
    // these tests need.
    void Month(int month, int year, const std::string& text = "[Count]\r\nSecond=60\r\n") {
        WriteAll(stats() / (std::to_string(month) + "-" + std::to_string(year) + ".ini"), text);
    }
    // Month combo indices count from 0, where 0 is January. Format index 0 is HTML and 1 is CSV,
    // as the opening test shows.
    void Choose(int startMonth, int startYear, int endMonth, int endYear, int format) {
        dialog.StartMounce()->setCurrentIndex(startMonth);
        dialog.YearStart()->setValue(startYear);
        dialog.EndMounce()->setCurrentIndex(endMonth);
        dialog.YearEnd()->setValue(endYear);
        dialog.format()->setCurrentIndex(format);
    }

    // Members are built in declaration order, so the application exists before the window, the
    // controller and the dialog.
    QApplication& app = testing::GuiApp();  // before any widget
    testing::TempDir dir;
    QWidget window;
    ScriptedDialogs dialogs;
    ExportCommands commands;
    // The controller gets the scripted dialogs, so file requests, messages and answers are
    // recorded and served from queues instead of being shown. ',' is the decimal separator passed
    // on to the report.
    ExportController controller{commands, window, dialogs, dir.path() / "stats", ','};
    TExpStats dialog;
};

TEST_F(ExportDialog, OpensWithItsInitialChoices) {
    EXPECT_EQ(dialog.windowTitle(), U("Экспортировать статистику"));
    EXPECT_EQ(dialog.StartMounce()->count(), 12);
    EXPECT_EQ(dialog.StartMounce()->currentText(), U("Январь"));
    EXPECT_EQ(dialog.EndMounce()->itemText(11), U("Декабрь"));
    EXPECT_FALSE(dialog.StartMounce()->isEditable());
    for (QSpinBox* year : {dialog.YearStart(), dialog.YearEnd()}) {
        EXPECT_EQ(year->value(), 2007);
        EXPECT_EQ(year->minimum(), 2007);
        EXPECT_EQ(year->maximum(), 2120);
    }
    EXPECT_EQ(dialog.format()->currentText(), U("HTML"));
    EXPECT_EQ(dialog.format()->itemText(1), U("CSV"));
    EXPECT_EQ(dialog.exportButton()->text(), U("Экспортировать"));
    EXPECT_EQ(dialog.closeButton()->text(), U("Закрыть"));
    EXPECT_EQ(dialog.ProgressBar1()->value(), 0);
    EXPECT_FALSE(dialog.ProgressBar1()->isHidden());
}

TEST_F(ExportDialog, AStartNotBeforeTheEndIsRefusedBeforeAnyFileIsAskedFor) {
    controller.exportClick(dialog);  // January 2007 to January 2007
    // The defaults give zero further months, which the period check refuses.
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.Messages()[0].text, U("Начальный период должен быть меньше конечного!"));
    EXPECT_TRUE(dialogs.FileRequests().empty());
}

TEST_F(ExportDialog, TheSaveDialogOffersBothFormatsAndPreselectsCsvForCsv) {
    Choose(0, 2007, 1, 2007, 0);
    controller.exportClick(dialog);  // cancelled: nothing written
    dialog.format()->setCurrentIndex(1);
    controller.exportClick(dialog);
    ASSERT_EQ(dialogs.FileRequests().size(), 2u);
    const auto& html = dialogs.FileRequests()[0];
    EXPECT_TRUE(html.save);
    EXPECT_EQ(html.title, U("Save file"));
    EXPECT_EQ(html.filter, U("HTML файл (*.html);;CSV файл (*.csv)"));
    EXPECT_EQ(html.selectedFilter, QString());  // the first entry stays chosen
    EXPECT_EQ(dialogs.FileRequests()[1].selectedFilter, U("CSV файл (*.csv)"));
    // With no file queued, both requests end without a file, so the stats folder is the only entry
    // in the folder.
    EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename(), "stats");
}

TEST_F(ExportDialog, WritesTheTargetNameAndTheFormatChosen) {
    Month(1, 2007, "[Count]\r\nSecond=360000\r\nCost=12,3456789\r\nTotalTraficIn=1073741824\r\n");
    // This is January to February 2007 as CSV, but only January has a file, so the report has one
    // row. 360000 seconds prints as 100:00:00, 1073741824 bytes as 1024,00 МБ, and the absent
    // outgoing total as 0,00 Байт.
    Choose(0, 2007, 1, 2007, 1);
    // "report" holds neither html nor csv, so ".CSV" is appended; "report.csv.txt" is kept as it
    // stands.
    dialogs.QueueFile(Target("report"));
    controller.exportClick(dialog);
    dialog.format()->setCurrentIndex(1);
    dialogs.QueueFile(Target("report.csv.txt"));
    controller.exportClick(dialog);
    const std::string expected = Utf8ToCp1251(
        "Год;Месяц;Время;Стоимость;Входящий трафик;Исходящий трафик\r\n"
        "2007;Январь;100:00:00;12,3456789р.;1024,00 МБ;0,00 Байт\r\n");
    EXPECT_EQ(ReadAll(dir.path() / "report.CSV"), expected);
    EXPECT_EQ(ReadAll(dir.path() / "report.csv.txt"), expected);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ExportDialog, AnExistingFileIsReplacedOnlyAfterYes) {
    Month(2, 2007);
    WriteAll(dir.path() / "old.HTML", "the old report");
    Choose(0, 2007, 2, 2007, 0);
    dialogs.QueueFile(Target("old.HTML"));
    controller.exportClick(dialog);  // No: the default answer
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].kind, MessageKind::Question);
    EXPECT_EQ(dialogs.Messages()[0].text,
              U("Файл с данным именем существует. Вы Желаете заменить его?"));
    EXPECT_EQ(ReadAll(dir.path() / "old.HTML"), "the old report");

    // The same existing file is chosen again, now with Yes queued for the replace question, so the
    // HTML report replaces it.
    dialogs.QueueFile(Target("old.HTML"));
    dialogs.QueueAnswer(Answer::Yes);
    controller.exportClick(dialog);
    EXPECT_NE(ReadAll(dir.path() / "old.HTML").find("<html>"), std::string::npos);
}

TEST_F(ExportDialog, AnUnwritableTargetIsReportedOnceWithTheFileAndTheReason) {
    Month(1, 2007);
    fs::create_directory(dir.path() / "taken.HTML");
    Choose(0, 2007, 1, 2007, 0);
    dialogs.QueueFile(Target("missing folder/report.html"));
    controller.exportClick(dialog);
    dialogs.QueueFile(Target("taken.HTML"));
    // taken.HTML exists as a folder, so the replace question comes first. Yes lets the write be
    // tried, and then it fails.
    dialogs.QueueAnswer(Answer::Yes);
    controller.exportClick(dialog);

    std::vector<QString> errors;
    // Only errors are kept, because the replace question is also recorded among the messages.
    for (const auto& m : dialogs.Messages())
        if (m.kind == MessageKind::Error) errors.push_back(m.text);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].contains(Target("missing folder/report.html")));
    EXPECT_TRUE(
        errors[0].contains(QString::fromStdString(std::generic_category().message(ENOENT))));
    EXPECT_TRUE(errors[1].contains(Target("taken.HTML")));
    EXPECT_TRUE(fs::is_directory(dir.path() / "taken.HTML"));
    // A failed write creates neither the missing folder nor anything in place of the folder that
    // is taken.
    EXPECT_FALSE(fs::exists(dir.path() / "missing folder"));
}

TEST_F(ExportDialog, TheGaugeHidesAtNinetyAndShowsTheLastValue) {
    for (int month = 1; month <= 10; ++month) Month(month, 2007);  // no file for November
    // January to November is ten further months. November has no file, so the last progress call
    // is for index 9. That gives 90, which hides the gauge.
    Choose(0, 2007, 10, 2007, 1);                                  // n = 10
    dialogs.QueueFile(Target("a"));
    controller.exportClick(dialog);
    EXPECT_EQ(dialog.ProgressBar1()->value(), 90);
    EXPECT_TRUE(dialog.ProgressBar1()->isHidden());

    Month(11, 2007);
    dialogs.QueueFile(Target("b"));
    // With November present the last index is 10. That gives 100, and the gauge shows again.
    controller.exportClick(dialog);
    EXPECT_EQ(dialog.ProgressBar1()->value(), 100);
    EXPECT_FALSE(dialog.ProgressBar1()->isHidden());
}

TEST_F(ExportDialog, TheDialogStaysOpenAndKeepsItsChoicesUntilClosed) {
    Month(3, 2008);
    int exports = 0;
    testing::ModalAnswerer user;
    // The callback runs while the dialog opened by ExportRunClick is modal, and it drives the
    // dialog through its widgets as a user would.
    user.Then([&](QWidget& modal) {
        auto& open = dynamic_cast<TExpStats&>(modal);
        // Indices 2 and 3 with the year 2008 select March to April 2008, and format 1 is CSV;
        // March 2008 has a file.
        open.StartMounce()->setCurrentIndex(2);
        open.YearStart()->setValue(2008);
        open.EndMounce()->setCurrentIndex(3);
        open.YearEnd()->setValue(2008);
        open.format()->setCurrentIndex(1);
        dialogs.QueueFile(Target("first"));
        open.exportButton()->click();
        dialogs.QueueFile(Target("second"));
        open.exportButton()->click();
        // This counts only if the dialog is still showing after both exports, which shows that an
        // export does not close it.
        exports = open.isVisible() ? 2 : 0;
        EXPECT_EQ(open.StartMounce()->currentIndex(), 2);
        EXPECT_EQ(open.format()->currentIndex(), 1);
        // The dialog keeps the CSV filter it passed to the save dialog for the next request.
        EXPECT_EQ(open.selectedFilter, U("CSV файл (*.csv)"));
        // Closing ends the modal run and returns control to ExportRunClick's caller.
        open.closeButton()->click();
    });
    controller.ExportRunClick();
    EXPECT_EQ(exports, 2);
    EXPECT_TRUE(fs::exists(dir.path() / "first.CSV"));
    EXPECT_TRUE(fs::exists(dir.path() / "second.CSV"));
}

}  // namespace
}  // namespace kestrova
