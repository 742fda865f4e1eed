// Every command of the main window reaches its operation, and each key acts where it should.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <optional>

#include "base/program_flags.h"
#include "rates/rate_table.h"
#include "recording_commands.h"
#include "shell/main_form.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

using testing::RecordingCommands;

// Builds a TMainForm over scripted dialogs and flags and hangs a RecordingCommands on it. Each
// test then compares the names of the operations that were reached.
class MainFormCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The application must exist before any widget is made.
        testing::GuiApp();
        form = std::make_unique<TMainForm>(dialogs, flags);
        // Timers would add their calls at random moments.
        for (QTimer* t : form->findChildren<QTimer*>()) t->stop();
        // Made on the finished window after its timers are stopped, so no call arrives between
        // building the window and the test's first step.
        handlers.emplace(*form);
    }

    // Shows the window and makes it the active one, so that its keys are live.
    void Activate() {
        form->show();
        QApplication::setActiveWindow(form.get());
        // Keys go only to the active window, so a test that types waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        // Focus arrives through events, so this waits until the widget actually has it.
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
    }

    QAction* Action(const char* name) {
        // Found by object name. A missing action fails with its name and gives null, which callers
        // stop on before triggering.
        auto* a = form->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    ScriptedDialogs dialogs;

    ProgramFlags flags;
    // Declared before the window, which runs its last command as it ends.
    std::optional<RecordingCommands> handlers;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormCommands, EveryMenuItemRunsItsOperation) {
    const std::pair<const char*, const char*> items[] = {
        // Main menu.
        {"openTab", "openTabClick"},
        {"SaveTab", "SaveTabClick"},
        {"HistoryMenuItem", "HistoryClick"},
        {"ExportMenuItem", "ExportRunClick"},
        {"ExitMenuItem", "ExitButtonClick"},
        {"AddMenuItem", "add_tClick"},
        {"EditMenuItem", "edit_tClick"},
        {"DeleteMenuItem", "Del_tClick"},
        {"ClearMenuItem", "clear_tClick"},
        {"PrefMenuItem", "PrefButClick"},
        {"ResetMenuItem", "ResetStatsClick"},
        {"N21", "N21Click"},
        {"N23", "N23Click"},
        {"AboutMenuItem", "HelpButClick"},
        // Rate list menu.
        {"Add_t", "add_tClick"},
        {"edit_t", "edit_tClick"},
        {"Del_t", "Del_tClick"},
        {"Clear_t", "clear_tClick"},
        {"TabListOpen", "openTabClick"},
        {"TabListSave", "SaveTabClick"},
        // Connection list menu.
        {"N24", "N24Click"},
        {"N25", "N25Click"},
        // Tray menu.
        {"Money", "MoneyClick"},
        {"TrayPrefItem", "PrefButClick"},
        {"N33", "N33Click"},
        {"TrayHistoryItem", "HistoryClick"},
        {"TrayExitItem", "ExitButtonClick"},
        // The hidden key items.
        {"HotPref", "PrefButClick"},
        {"HotOpen", "openTabClick"},
        {"HotSave", "SaveTabClick"},
        {"HotHelp", "N21Click"},
        {"HotExit", "ExitButtonClick"},
        {"HotHint", "ToolButton1Click"},
    };
    // Calls are cleared before each item, so exactly one call of the named operation is expected.
    // Several items share an operation; HotPref, PrefMenuItem and TrayPrefItem all reach
    // PrefButClick.
    for (const auto& [name, operation] : items) {
        handlers->calls.clear();
        QAction* action = Action(name);
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(handlers->calls, std::vector<std::string>{operation}) << name;
    }
}

TEST_F(MainFormCommands, EveryButtonRunsItsOperation) {
    // The connections page is shown and the two buttons enabled because hidden or disabled buttons
    // ignore click().
    form->show();
    form->Tabliti()->setCurrentIndex(TMainForm::ConnectionsPage);
    form->disconect()->setEnabled(true);
    form->Button2()->setEnabled(true);
    const std::pair<QAbstractButton*, const char*> buttons[] = {
        {form->PrefBut(), "PrefButClick"},       {form->ToolButton1(), "ToolButton1Click"},
        {form->ExportRun(), "ExportRunClick"},   {form->HelpBut(), "HelpButClick"},
        {form->ExitButton(), "ExitButtonClick"}, {form->ResetStat(), "ResetStatsClick"},
        {form->PauseBut(), "PauseButClick"},     {form->disconect(), "SpeedButton22Click"},
        {form->Button1(), "Button1Click"},       {form->Button2(), "Button2Click"},
    };
    for (const auto& [button, operation] : buttons) {
        handlers->calls.clear();
        button->click();
        EXPECT_EQ(handlers->calls, std::vector<std::string>{operation}) << operation;
    }
    // RunBut is clicked only after ShowRunState(false) has put the form into its not-running
    // state.
    form->ShowRunState(false);
    handlers->calls.clear();
    form->RunBut()->click();
    EXPECT_EQ(handlers->calls, std::vector<std::string>{"RunButClick"});
}

TEST_F(MainFormCommands, EveryTimerRunsItsOperation) {
    const std::pair<QTimer*, const char*> timers[] = {
        {form->Timer(), "TimerTimer"},
        {form->MinusTrafic(), "MinusTraficTimer"},
        {form->TimerMinimize(), "TimerMinimizeTimer"},
        {form->AutoUpdate(), "AutoUpdateTimer"},
        {form->Hint1(), "Hint1Timer"},
        {form->Refresh(), "RefreshTimer"},
        {form->pingtimer(), "pingtimerTimer"},
        {form->sizekntr(), "sizekntrTimer"},
        {form->onrunminim(), "onrunminimTimer"},
    };
    for (const auto& [timer, operation] : timers) {
        handlers->calls.clear();
        // A 1 ms interval with up to two seconds of waiting. A timer may fire more than once
        // before it is stopped, so at least one call is enough.
        timer->start(1);
        const std::string name = operation;
        EXPECT_TRUE(QTest::qWaitFor([&] { return handlers->Count(name) > 0; }, 2000)) << operation;
        timer->stop();
    }
}

TEST_F(MainFormCommands, PageChangeByTheUserReachesCostTabChangeButARestoreDoesNot) {
    form->Tabliti()->setCurrentIndex(TMainForm::PingPage);
    // A page the user picks is recorded in handlers->pages.
    EXPECT_EQ(handlers->pages, std::vector<int>{TMainForm::PingPage});
    form->SetActivePage(TMainForm::TrafficPage);
    EXPECT_EQ(form->Tabliti()->currentIndex(), TMainForm::TrafficPage);
    // SetActivePage changes the page without a new entry in pages, so a restored page is not taken
    // for a user's choice.
    EXPECT_EQ(handlers->pages, std::vector<int>{TMainForm::PingPage});
}

// Out of sight the meter's texts wait; coming back into sight asks for them once.
TEST_F(MainFormCommands, ComingBackIntoSightReachesFormShown) {
    form->show();
    EXPECT_FALSE(form->OutOfSight());
    EXPECT_EQ(handlers->Count("FormShown"), 0);  // the first show: FormCreate showed the meter
    form->showMinimized();
    // Minimizing takes effect through window events, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->OutOfSight(); }));
    form->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->OutOfSight(); }));
    EXPECT_EQ(handlers->Count("FormShown"), 1);
    form->hide();
    // Hiding counts as out of sight at once, with no wait needed.
    EXPECT_TRUE(form->OutOfSight());
    form->show();
    // The second return into sight, after a hide rather than a minimize, reaches FormShown again.
    EXPECT_EQ(handlers->Count("FormShown"), 2);
}

TEST_F(MainFormCommands, ListClicksReachTheirOperations) {
    form->show();
    RateTable table;
    table.Append("8:00", "20:00", "0,5", "Все дни");
    form->ShowRates(table);
    QWidget* rates = form->TimeList()->viewport();
    // On a row and on the empty part of the list.
    QTest::mouseDClick(rates, Qt::LeftButton, {}, QPoint(20, 8));
    // Five pixels above the bottom of the list lies below its one row, so the empty part is hit.
    QTest::mouseDClick(rates, Qt::LeftButton, {}, QPoint(20, rates->height() - 5));
    EXPECT_EQ(handlers->Count("TimeList2DblClick"), 2);

    form->Tabliti()->setCurrentIndex(TMainForm::ConnectionsPage);
    QTest::mouseClick(form->ConnectionsListView()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(handlers->Count("ConnectionsListViewClick"), 1);
}

TEST_F(MainFormCommands, WindowWideKeysActWithTheFocusInTheHostField) {
    Activate();
    form->Tabliti()->setCurrentIndex(TMainForm::PingPage);
    Focus(form->Host());
    const std::pair<QKeyCombination, const char*> keys[] = {
        {Qt::CTRL | Qt::Key_O, "openTabClick"},    {Qt::CTRL | Qt::Key_S, "SaveTabClick"},
        {Qt::CTRL | Qt::Key_P, "PrefButClick"},    {Qt::Key_F1, "N21Click"},
        {Qt::CTRL | Qt::Key_Q, "ExitButtonClick"}, {Qt::CTRL | Qt::Key_H, "ToolButton1Click"},
    };
    for (const auto& [key, operation] : keys) {
        handlers->calls.clear();
        QTest::keyClick(form->Host(), key.key(), key.keyboardModifiers());
        EXPECT_EQ(handlers->Count(operation), 1) << operation;
    }
    // The field still reads "localhost", so each of the keys above was taken as a shortcut and
    // none was typed.
    EXPECT_EQ(form->Host()->text(), QStringLiteral("localhost")) << "the keys did not type";
}

// Alt gives the menu bar the focus; a key shown in a menu and held by another action as well
// was ambiguous there and did nothing.
TEST_F(MainFormCommands, WindowWideKeysActAfterAltGaveTheMenuBarTheFocus) {
    Activate();
    Focus(form->TimeList());
    // Alt moves the focus to the menu bar, so the keys below go to whatever holds the focus now,
    // or to the window when nothing does.
    QTest::keyClick(form->TimeList(), Qt::Key_Alt, Qt::AltModifier);
    const std::pair<QKeyCombination, const char*> keys[] = {
        {Qt::CTRL | Qt::Key_S, "SaveTabClick"},
        {Qt::CTRL | Qt::Key_O, "openTabClick"},
        {Qt::CTRL | Qt::Key_P, "PrefButClick"},
        {Qt::CTRL | Qt::Key_Q, "ExitButtonClick"},
    };
    for (const auto& [key, operation] : keys) {
        handlers->calls.clear();
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        EXPECT_EQ(handlers->Count(operation), 1) << operation;
    }
}

TEST_F(MainFormCommands, WindowWideKeysActWithTheFocusOnTheRateListAndWithHelpHidden) {
    Activate();
    Focus(form->TimeList());
    QTest::keyClick(form->TimeList(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(handlers->Count("openTabClick"), 1);
    // F1 still reaches N21Click with its menu item hidden, so the key does not depend on the item
    // being shown.
    form->N21()->setVisible(false);
    QTest::keyClick(form->TimeList(), Qt::Key_F1);
    EXPECT_EQ(handlers->Count("N21Click"), 1);
}

TEST_F(MainFormCommands, RateKeysActOnTheRateListOnly) {
    Activate();
    Focus(form->TimeList());
    QTest::keyClick(form->TimeList(), Qt::Key_Delete);
    QTest::keyClick(form->TimeList(), Qt::Key_Insert);
    QTest::keyClick(form->TimeList(), Qt::Key_Insert, Qt::ShiftModifier);
    // Delete reaches Del_tClick, Insert reaches edit_tClick and Shift+Insert reaches add_tClick,
    // in the order pressed.
    EXPECT_EQ(handlers->calls,
              (std::vector<std::string>{"Del_tClick", "edit_tClick", "add_tClick"}));

    // Typed into the host field, the same keys edit the field.
    handlers->calls.clear();
    form->Tabliti()->setCurrentIndex(TMainForm::PingPage);
    // Cleared again after the page change, so nothing recorded for the change itself is counted.
    handlers->calls.clear();
    Focus(form->Host());
    form->Host()->setCursorPosition(0);
    QTest::keyClick(form->Host(), Qt::Key_Delete);
    QTest::keyClick(form->Host(), Qt::Key_Insert);
    QTest::keyClick(form->Host(), Qt::Key_Insert, Qt::ShiftModifier);
    // The cursor is at the start, so Delete removes the first letter of "localhost"; the other two
    // keys leave the text as it is.
    EXPECT_EQ(form->Host()->text(), QStringLiteral("ocalhost"));
    EXPECT_EQ(handlers->Count("Del_tClick"), 0);
    EXPECT_EQ(handlers->Count("edit_tClick"), 0);
    EXPECT_EQ(handlers->Count("add_tClick"), 0);
}

TEST_F(MainFormCommands, CloseAsksTheHandlersWhetherToClose) {
    form->show();
    handlers->closeAction = CloseAction::StayOpen;
    // With StayOpen the close is refused and the window stays shown.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    handlers->closeAction = CloseAction::Close;
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    // Both closes ask the handlers, the refused one and the accepted one.
    EXPECT_EQ(handlers->Count("FormClose"), 2);
}

TEST_F(MainFormCommands, CreateAndDestroyReachTheHandlers) {
    form->FormCreate();
    EXPECT_EQ(handlers->calls, std::vector<std::string>{"FormCreate"});
    // Destroying the window reaches FormDestroy while the recorder, declared before the window,
    // still exists.
    form.reset();
    EXPECT_EQ(handlers->calls, (std::vector<std::string>{"FormCreate", "FormDestroy"}));
}

// With no handlers attached, every action, named button, timer, the Return key and FormCreate have
// to run without doing anything. Closing is then accepted as a plain window's close is.
TEST(MainFormWithoutHandlers, EveryCommandDoesNothing) {
    testing::GuiApp();
    ScriptedDialogs dialogs;
    ProgramFlags flags;
    TMainForm form(dialogs, flags);
    form.show();
    for (QAction* action : form.findChildren<QAction*>()) action->trigger();
    // The window's own buttons (Qt's inner ones, such as the menu bar's extension, pop up
    // menus of their own).
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (!button->objectName().isEmpty() && !button->objectName().startsWith("qt_"))
            button->click();
    for (QTimer* timer : form.findChildren<QTimer*>()) timer->start(1);
    // Gives the 1 ms timers time to fire at least once.
    QTest::qWait(20);
    form.Tabliti()->setCurrentIndex(TMainForm::PingPage);
    QTest::keyClick(form.Host(), Qt::Key_Return);
    form.FormCreate();
    EXPECT_TRUE(form.close()) << "closes as a plain window does";
    // The window hands back the same dialogs object it was built with.
    EXPECT_EQ(&form.UserDialogs(), &dialogs);
}

}  // namespace
}  // namespace kestrova
