// The rate commands as the main window runs them, with the modal dialog played by a driver.
#include "rates/gui/rate_commands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTime>

#include "dialog_driver.h"
#include "rates/gui/driver.h"
#include "rates/gui/price_edit.h"
#include "rates/rate_table.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

using testing::DialogDriver;

// Turns a UTF-8 literal into a QString for comparison with widget texts.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Commands run with a null parent, scripted message boxes and a fixed time, so the proposed start
// and day do not depend on the clock. In each test a DialogDriver plays the modal dialog the
// command opens.
class RateCommands : public ::testing::Test {
protected:
    void SetUp() override { testing::GuiApp(); }

    // Wednesday, 10 March 2027, 8:05:17.
    const QDateTime now{QDate(2027, 3, 10), QTime(8, 5, 17)};
    const QLocale russian{QLocale::Russian, QLocale::Russia};
    RateTable table;
    ScriptedDialogs dialogs;
};

// The long time follows the locale's own format: a two-digit hour for Russian, and a 12-hour time
// with AM/PM for US English.
TEST_F(RateCommands, LongTimeIsTheLocalesNotationWithoutTheZone) {
    EXPECT_EQ(LongTimeText(russian, QTime(8, 5, 17)), U("08:05:17"));
    EXPECT_EQ(LongTimeText(QLocale(QLocale::English, QLocale::UnitedStates), QTime(20, 5, 17)),
              U("8:05:17 PM"));
}

TEST_F(RateCommands, AddProposesAndAppendsARow) {
    QString start, end, cost, day;
    // The driver reads what the dialog proposed before changing anything, then types a price and
    // confirms.
    DialogDriver driver([&](TDriver& dialog) {
        start = dialog.StartTime()->text();
        end = dialog.EndTime()->text();
        cost = dialog.Cost()->text();
        day = dialog.Day()->currentText();
        dialog.Cost()->setText(QStringLiteral("1,5"));
        dialog.add()->click();
    });
    // A null editRow selects add mode; true is expected because the driver accepts the dialog.
    EXPECT_TRUE(RunRateDialog(nullptr, dialogs, table, std::nullopt, russian, now));
    EXPECT_EQ(driver.Shown(), 1);
    // The start is '08:05:17' minus its last three characters, and the end is 23:59 because the
    // table is empty. The fixed date is a Wednesday, which preselects its entry.
    EXPECT_EQ(start, U("08:05"));
    EXPECT_EQ(end, U("23:59"));
    EXPECT_EQ(cost, U(""));
    EXPECT_EQ(day, U("Среда"));

    ASSERT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Row(0).number, "1");
    EXPECT_EQ(table.Row(0).start, "08:05");
    EXPECT_EQ(table.Row(0).end, "23:59");
    EXPECT_EQ(table.Row(0).price, "1,5");
    EXPECT_EQ(table.Row(0).day, "Среда");
    EXPECT_TRUE(table.Modified());
}

// With one row present, the proposed end is that row's start. Cancelling returns false and leaves
// the count and the flag untouched.
TEST_F(RateCommands, AddCancelledLeavesTableAndFlag) {
    table.Append("8:00", "20:00", "2", "Будние дни");
    QString end;
    DialogDriver driver([&](TDriver& dialog) {
        end = dialog.EndTime()->text();
        dialog.cancel()->click();
    });
    EXPECT_FALSE(RunRateDialog(nullptr, dialogs, table, std::nullopt, russian, now));
    EXPECT_EQ(end, U("8:00"));
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_FALSE(table.Modified());
}

// The stored '0.50' shows as '0,5' in the Russian field and is written back that way. The day text
// matches no entry, so nothing is selected, and confirming then replaces the old day with an empty
// one.
TEST_F(RateCommands, EditCopiesTheRowAndChangesItInPlace) {
    table.Append("0:00", "8:00", "1", "Все дни");
    table.Append("8:00", "20:00", "0.50", "Праздники");
    QString start, end, cost, caption;
    int day = 0;
    DialogDriver driver([&](TDriver& dialog) {
        caption = dialog.windowTitle();
        start = dialog.StartTime()->text();
        end = dialog.EndTime()->text();
        cost = dialog.Cost()->text();
        day = dialog.Day()->currentIndex();
        dialog.EndTime()->setText(QStringLiteral("21:00"));
        dialog.add()->click();
    });
    EXPECT_TRUE(EditRateCommand(nullptr, dialogs, table, 1, EditTrigger::DoubleClick, russian));
    EXPECT_EQ(caption, U("Редактировать расценку."));
    EXPECT_EQ(start, U("8:00"));
    EXPECT_EQ(end, U("20:00"));
    EXPECT_EQ(cost, U("0,5"));
    EXPECT_EQ(day, -1);  // a day text that is none of the ten

    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Row(1).number, "2");
    EXPECT_EQ(table.Row(1).end, "21:00");
    EXPECT_EQ(table.Row(1).price, "0,5");
    EXPECT_EQ(table.Row(1).day, "");  // confirmed without choosing a day
    EXPECT_TRUE(table.Modified());
}

// Row -1 means no selection. A double click then does nothing silently, while the Command trigger
// reports an error, and the dialog is shown in neither case.
TEST_F(RateCommands, EditWithoutASelectionReportsOnlyForTheCommand) {
    table.Append("0:00", "8:00", "1", "Все дни");
    DialogDriver driver;
    EXPECT_FALSE(EditRateCommand(nullptr, dialogs, table, -1, EditTrigger::DoubleClick, russian));
    EXPECT_TRUE(dialogs.Messages().empty());

    EXPECT_FALSE(EditRateCommand(nullptr, dialogs, table, -1, EditTrigger::Command, russian));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.Messages()[0].caption, U("Ошибка!"));
    EXPECT_EQ(dialogs.Messages()[0].text, U("Выберите элемент для редактирования!"));
    EXPECT_EQ(driver.Shown(), 0);
    EXPECT_FALSE(table.Modified());
}

// A stored price that is no number is reported with its quoted text, and the dialog is not opened,
// so the row stays as it was.
TEST_F(RateCommands, EditOfARowWhosePriceIsNoNumberDoesNotOpen) {
    table.Append("0:00", "8:00", "abc", "Все дни");
    DialogDriver driver;
    EXPECT_FALSE(EditRateCommand(nullptr, dialogs, table, 0, EditTrigger::Command, russian));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.Messages()[0].text, U("'abc' не является числом."));
    EXPECT_EQ(driver.Shown(), 0);
    EXPECT_EQ(table.Row(0).price, "abc");
    EXPECT_FALSE(table.Modified());
}

// The first call shows the question and removes nothing. After an Ok answer is queued the row is
// removed, and the remaining row keeps number 2.
TEST_F(RateCommands, DeleteAsksOkCancelAndOnlyOkRemoves) {
    table.Append("0:00", "8:00", "1", "Все дни");
    table.Append("8:00", "20:00", "2", "Будние дни");

    EXPECT_FALSE(DeleteRateCommand(nullptr, dialogs, table, 0));  // unanswered: Cancel
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].kind, MessageKind::OkCancel);
    EXPECT_EQ(dialogs.Messages()[0].caption, U("Внимание!"));
    EXPECT_EQ(dialogs.Messages()[0].text, U("Удалить выбранный элемент из списка?"));
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_FALSE(table.Modified());

    dialogs.QueueAnswer(Answer::Ok);
    EXPECT_TRUE(DeleteRateCommand(nullptr, dialogs, table, 0));
    ASSERT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Row(0).number, "2");
    EXPECT_TRUE(table.Modified());
}

// An index past the end is reported the same way as no selection, before any question is asked.
TEST_F(RateCommands, DeleteWithoutASelectionReportsAndAsksNothing) {
    table.Append("0:00", "8:00", "1", "Все дни");
    EXPECT_FALSE(DeleteRateCommand(nullptr, dialogs, table, -1));
    EXPECT_FALSE(DeleteRateCommand(nullptr, dialogs, table, 1));  // no such row
    ASSERT_EQ(dialogs.Messages().size(), 2u);
    for (const ScriptedDialogs::Message& message : dialogs.Messages()) {
        EXPECT_EQ(message.kind, MessageKind::Error);
        EXPECT_EQ(message.caption, U("Ошибка!"));
        EXPECT_EQ(message.text, U("Выберите элемент для удаления!"));
    }
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_FALSE(table.Modified());
}

// Clearing asks no question and marks the table modified, even though it had no rows.
TEST_F(RateCommands, ClearEmptiesWithoutAskingEvenAnEmptyTable) {
    EXPECT_TRUE(ClearRatesCommand(table));
    EXPECT_TRUE(table.Modified());
    EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
}  // namespace kestrova
