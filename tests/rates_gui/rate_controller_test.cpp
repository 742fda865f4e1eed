// The rate table's controller on a plain rate list, without the main window: opening and
// saving rate tables, the row commands and TabEdit.
#include "rates/gui/rate_controller.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

#include "base/ini_file.h"
#include "base/program_flags.h"
#include "rates/rate_table.h"
#include "support/fakes.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova::testing {
namespace {

// Each test makes a fresh controller over a real tree widget, tab widget and rate table, in a
// temporary folder where Config.ini starts absent. The scripted dialogs stand in for file choosers
// and message boxes. Every file name and answer a command needs must be queued before the command
// runs, and the dialogs record each message and file request for the checks.
class RateFilesTest : public ::testing::Test {
protected:
    // The controller as the program makes it, and its start.
    void Start() {
        // The last argument counts each request to show TabEdit. The locale is fixed instead of
        // taken from the machine.
        controller = std::make_unique<RateController>(commands, window, list, pages, rates, dialogs,
                                                      flags, settings, QLocale(QLocale::Russian),
                                                      [this] { ++tabEditShown; });
        // Start is kept apart from construction so a test can write Config.ini and a table file
        // first. LoadAtStart then loads the table remembered under General/Table, as
        // LastTableLoadsAtStart shows.
        controller->LoadAtStart();
    }

    IniFile Config() { return IniFile(dir.path() / "Config.ini"); }
    // This is the full path the scripted file dialog hands back. The controller adds ".kvtl" to a
    // name without one, so "rates" is saved as "rates.kvtl".
    QString File(const char* name) { return QString::fromStdString((dir.path() / name).string()); }
    // Returns an empty string while no table has been remembered.
    std::string Table() { return Config().ReadString("General", "Table", ""); }

    QApplication& app = GuiApp();  // before the widgets
    TempDir dir;
    Settings settings{dir.path() / "Config.ini", ProgramFolders::Beside(dir.path())};
    QWidget window;
    QTreeWidget list;
    QTabWidget pages;
    RateTableCommands commands;
    RateTable rates;
    ScriptedDialogs dialogs;
    ProgramFlags flags;
    int tabEditShown = 0;
    // Declared last so it is destroyed first, before the widgets, table and dialogs it was given.
    std::unique_ptr<RateController> controller;
};

TEST_F(RateFilesTest, SaveAndOpenRoundTrip) {
    Start();
    rates.Append("8:00", "23:59", "0,5", "Будние дни");
    rates.Append("0:00", "8:00", "0,25", "Все дни");
    // Both modified marks are set, so save goes straight to the file dialog instead of asking the
    // question checked in SaveOfAnUnchangedTableAsksFirst.
    rates.SetModified(true);
    flags.rateTableModified = true;
    dialogs.QueueFile(File("rates"));
    commands.save.Run();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("Данные успешно записаны в файл."));
    EXPECT_EQ(dialogs.Messages()[0].caption, QStringLiteral("Информация."));
    EXPECT_EQ(Table(), (dir.path() / "rates.kvtl").string());
    EXPECT_FALSE(rates.Modified());
    EXPECT_FALSE(flags.rateTableModified);
    // Fields are joined by '|' and every row ends in "\r\n".
    EXPECT_EQ(ReadAll(dir.path() / "rates.kvtl"),
              "8:00|23:59|0,5|\xc1\xf3\xe4\xed\xe8\xe5 \xe4\xed\xe8\r\n0:00|8:00|0,25|"
              "\xc2\xf1\xe5 \xe4\xed\xe8\r\n");
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    EXPECT_EQ(dialogs.FileRequests()[0].title, QStringLiteral("Сохранить файл"));

    // Only the table is cleared. The rows in the list after open come from the saved file.
    rates.Clear();
    dialogs.QueueFile(File("rates.kvtl"));
    commands.open.Run();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(1)->text(4), QStringLiteral("Все дни"));
    // The first column numbers rows from 1, so the second row shows "2".
    EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("2"));
}

TEST_F(RateFilesTest, SaveOfAnUnchangedTableAsksFirst) {
    Start();
    commands.save.Run();  // the script answers No
    EXPECT_EQ(dialogs.Messages().back().text,
              QStringLiteral("Таблица не была изменена. Сохранить её?"));
    // The question comes before the file dialog, so refusing it means no file request at all.
    EXPECT_TRUE(dialogs.FileRequests().empty());
}

// The overwrite question is asked for the name as the dialog returned it. "old.kvtl" exists, so it
// is asked, and the answer No brings the dialog back. "old" does not exist, so there is no
// question, yet the save still lands in "old.kvtl" once the extension is added, replacing its
// content.
TEST_F(RateFilesTest, OverwriteQuestionForTheNameAsTyped) {
    Start();
    rates.Append("8:00", "9:00", "1", "Все дни");
    rates.SetModified(true);
    WriteAll(dir.path() / "old.kvtl", "x|y|z|w\r\n");
    dialogs.QueueFile(File("old.kvtl"));
    dialogs.QueueAnswer(Answer::No);  // not this one: the dialog comes again
    dialogs.QueueFile(File("old"));   // "old" itself does not exist: no question
    commands.save.Run();
    EXPECT_EQ(dialogs.FileRequests().size(), 2u);
    EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("Файл ") + File("old.kvtl") +
                                              QStringLiteral(" существует. Заменить его?"));
    EXPECT_EQ(ReadAll(dir.path() / "old.kvtl"), "8:00|9:00|1|\xc2\xf1\xe5 \xe4\xed\xe8\r\n");
}

TEST_F(RateFilesTest, OpenErrors) {
    Start();
    dialogs.QueueFile(File("none.kvtl"));
    commands.open.Run();
    EXPECT_EQ(dialogs.Messages().back().text,
              QStringLiteral("Ошибка доступа к файлу") + File("none.kvtl") + QStringLiteral("!"));

    // The two rows before the line without four fields are kept and the row after it is not. A
    // refused file is not remembered as the table.
    WriteAll(dir.path() / "text.kvtl", "a|b|c|d\r\nb|c|d|e\r\nnot a rate\r\nc|d|e|f\r\n");
    dialogs.QueueFile(File("text.kvtl"));
    commands.open.Run();
    EXPECT_EQ(dialogs.Messages().back().text, QStringLiteral("Несовместимый тип файла!"));
    EXPECT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(Table(), "");  // not remembered

    // A marked UTF-8 file with a Windows-1251 row: that row is skipped and named, once.
    WriteAll(dir.path() / "mixed.kvtl",
             "\xEF\xBB\xBF"
             "0:00|23:59|1|Будние дни\r\n0:00|23:59|2|\xD1\xF3\xE1\xE1\xEE\xF2\xE0\r\n");
    // Counting the messages first proves that the unreadable row is told exactly once. The rows
    // are counted from 1, and only the valid first row loads.
    const std::size_t before = dialogs.Messages().size();
    dialogs.QueueFile(File("mixed.kvtl"));
    commands.open.Run();
    ASSERT_EQ(dialogs.Messages().size(), before + 1);
    EXPECT_EQ(dialogs.Messages().back().text,
              QStringLiteral("Строка 2 файла ") + File("mixed.kvtl") +
                  QStringLiteral(" не читается как UTF-8 и пропущена."));
    EXPECT_EQ(list.topLevelItemCount(), 1);
}

TEST_F(RateFilesTest, LastTableLoadsAtStart) {
    // A row ended by "\n" alone loads as well.
    WriteAll(dir.path() / "mine.kvtl", "8:00|20:00|3|Все дни\n");
    Config().WriteString("General", "Table", (dir.path() / "mine.kvtl").string());
    Start();
    EXPECT_EQ(list.topLevelItemCount(), 1);
    EXPECT_FALSE(rates.Modified());
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(RateFilesTest, RowCommandsActOnTheSelectedRowAndSetTabEdit) {
    WriteAll(dir.path() / "two.kvtl", "8:00|9:00|1|Все дни\r\n9:00|10:00|2|Все дни\r\n");
    Config().WriteString("General", "Table", (dir.path() / "two.kvtl").string());
    Start();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_FALSE(flags.rateTableModified);

    // With no row selected, remove only shows its message.
    commands.remove.Run();  // nothing selected
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("Выберите элемент для удаления!"));

    list.setCurrentItem(list.topLevelItem(0));
    // This Ok answers the confirmation that remove asks for. Afterwards the second row moves up,
    // its start time in column 1, the program's modified flag is set, and TabEdit is requested.
    dialogs.QueueAnswer(Answer::Ok);
    const int shownBefore = tabEditShown;
    commands.remove.Run();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("9:00"));
    EXPECT_TRUE(flags.rateTableModified);
    EXPECT_GT(tabEditShown, shownBefore);
}

}  // namespace
}  // namespace kestrova::testing
