// The dial-up list's controller on plain widgets with a fake list: the rows, the selection
// kept by caption, the errors, and a hang-up that waits without holding the window.
#include "nettools/gui/dial_up_controller.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

#include "support/fake_net_tools.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"

namespace kestrova {
namespace {

using testing::FakeDialUpList;

class DialUpControllerTest : public ::testing::Test {
protected:
    DialUpControllerTest() {
        view.setColumnCount(3);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        hangUp.setEnabled(false);
        view.show();  // the page in sight, as when the user looks at it
    }

    DialUpCommands commands;
    std::unique_ptr<DialUpController> Make() {
        return std::make_unique<DialUpController>(commands, view, hangUp, autoUpdate, &list,
                                                  dialogs, nullptr);
    }
    QStringList Captions() const {
        QStringList captions;
        for (int i = 0; i < view.topLevelItemCount(); ++i)
            captions << view.topLevelItem(i)->text(0);
        return captions;
    }
    QString Selected() const {
        const auto items = view.selectedItems();
        return items.isEmpty() ? QString() : items.first()->text(0);
    }
    void Select(int row) {
        view.topLevelItem(row)->setSelected(true);
        view.setCurrentItem(view.topLevelItem(row));
    }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& m : dialogs.Messages()) texts << m.text;
        return texts;
    }

    QApplication& app = testing::GuiApp();  // before any widget
    FakeDialUpList list;
    ScriptedDialogs dialogs;
    QTreeWidget view;
    QPushButton hangUp;
    QTimer autoUpdate;
};

TEST_F(DialUpControllerTest, RowsShowEachConnectionAndItsState) {
    list.Add("Провайдер", "/dev/ttyUSB0");
    list.Add("ppp1", "qmi_wwan").status = {4097, 0};  // a long state text
    auto controller = Make();
    EXPECT_EQ(list.refreshes, 1);
    EXPECT_EQ(view.topLevelItemCount(), 0);  // the first enumeration shows nothing

    controller->AutoUpdateTimer();
    ASSERT_EQ(view.topLevelItemCount(), 2);
    EXPECT_EQ(view.topLevelItem(0)->text(0), QString::fromUtf8("Провайдер"));
    EXPECT_EQ(view.topLevelItem(0)->text(1), "/dev/ttyUSB0");
    EXPECT_EQ(view.topLevelItem(0)->text(2), QString::fromUtf8("Подключено"));
    EXPECT_EQ(view.topLevelItem(1)->text(2),
              "Retry authentication state supported by RASPHONE.EXE");
    // A cell too narrow for its text shows it whole on hover, as the text it is.
    const auto hover = [this](int row, int column) {
        const QString tip = view.topLevelItem(row)->toolTip(column);
        EXPECT_TRUE(Qt::mightBeRichText(tip)) << tip.toStdString();
        QTextDocument shown;
        shown.setHtml(tip);
        return shown.toPlainText();
    };
    EXPECT_EQ(hover(1, 2), "Retry authentication state supported by RASPHONE.EXE");
    EXPECT_EQ(hover(0, 0), QString::fromUtf8("Провайдер"));

    list.live[1].status = {kStateConnected, 0};
    controller->AutoUpdateTimer();
    EXPECT_EQ(view.topLevelItem(1)->text(2), QString::fromUtf8("Подключено"));
}

TEST_F(DialUpControllerTest, OutOfSightTheListIsLeftAloneAndIsCaughtUpWhenShown) {
    list.Add("Home");
    auto controller = Make();
    controller->AutoUpdateTimer();
    ASSERT_EQ(Captions(), QStringList{"Home"});

    // Hidden (another page, the window in the tray) and minimised: the timer's next round
    // stops it and does nothing else.
    autoUpdate.start();
    view.hide();
    list.Add("Work");
    const int refreshes = list.refreshes;
    controller->AutoUpdateTimer();
    EXPECT_FALSE(autoUpdate.isActive());
    view.show();
    EXPECT_TRUE(autoUpdate.isActive()) << "shown again, it runs again";
    view.setWindowState(Qt::WindowMinimized);
    controller->AutoUpdateTimer();
    EXPECT_FALSE(autoUpdate.isActive());
    EXPECT_EQ(list.refreshes, refreshes);
    EXPECT_EQ(Captions(), QStringList{"Home"});

    // Back in sight: the rows as they are now, before the next tick.
    view.setWindowState(Qt::WindowNoState);
    view.hide();
    view.show();
    QTest::qWait(20);
    EXPECT_EQ(Captions(), (QStringList{"Home", "Work"}));
    EXPECT_TRUE(autoUpdate.isActive());
}

TEST_F(DialUpControllerTest, TheSelectionFollowsItsCaption) {
    list.Add("Home");
    list.Add("Work");
    auto controller = Make();
    controller->AutoUpdateTimer();
    Select(1);

    // Another connection comes before it: the selection moves with its caption.
    list.live.insert(list.live.begin(), list.live[0]);
    list.live[0].connection.entryName = "Dacha";
    list.live[0].connection.linkIndex = 99;
    controller->AutoUpdateTimer();
    EXPECT_EQ(Captions(), (QStringList{"Dacha", "Home", "Work"}));
    EXPECT_EQ(Selected(), "Work");

    // Any letter case, whole text, the first that fits.
    list.live[0].connection.entryName = "WORK";
    list.live[2].connection.entryName = "Workshop";
    controller->AutoUpdateTimer();
    EXPECT_EQ(view.indexOfTopLevelItem(view.selectedItems().value(0)), 0);

    // Gone: nothing stays selected.
    list.Remove("WORK");
    controller->AutoUpdateTimer();
    EXPECT_TRUE(view.selectedItems().isEmpty());
}

TEST_F(DialUpControllerTest, FailuresAreShownOnceAfterTheHandler) {
    list.Add("Home");
    auto controller = Make();
    controller->AutoUpdateTimer();

    list.refreshError = EIO;
    controller->AutoUpdateTimer();
    controller->AutoUpdateTimer();
    EXPECT_TRUE(dialogs.Messages().empty());     // never inside the timer's handler
    EXPECT_EQ(Captions(), QStringList{"Home"});  // the rows keep what they showed
    QCoreApplication::sendPostedEvents();
    QTest::qWait(20);
    ASSERT_EQ(Messages(), QStringList{"RAS Error code: 5.\n\"Input/output error\""});
    EXPECT_EQ(dialogs.Messages()[0].kind, MessageKind::Error);
    // A row left on screen has no connection behind it now: hanging it up does nothing.
    Select(0);
    EXPECT_NO_THROW(controller->SpeedButton22Click());
    EXPECT_TRUE(list.hungUp.empty());

    // A status that fails stops the rebuild where it failed.
    list.refreshError = 0;
    list.Add("Work");
    list.statusError = ENODEV;
    controller->AutoUpdateTimer();
    EXPECT_EQ(Captions(), QStringList{"Home"});
    QTest::qWait(20);
    EXPECT_EQ(Messages().last(), "RAS Error code: 19.\n\"No such device\"");
}

TEST_F(DialUpControllerTest, HangUpWaitsWithoutHoldingTheWindow) {
    list.Add("Home");
    list.Add("Work").checksToGo = 8;  // goes 0.9 s after it is asked to
    auto controller = Make();
    controller->AutoUpdateTimer();

    controller->SpeedButton22Click();  // nothing selected: nothing happens
    EXPECT_TRUE(list.hungUp.empty());

    Select(1);
    controller->ConnectionsListViewClick();
    EXPECT_TRUE(hangUp.isEnabled());
    QElapsedTimer clock;
    clock.start();
    controller->SpeedButton22Click();
    EXPECT_LT(clock.elapsed(), 50);  // the click returns at once
    EXPECT_EQ(list.hungUp, std::vector<std::string>{"Work"});
    EXPECT_TRUE(controller->HangingUp());
    EXPECT_FALSE(hangUp.isEnabled());
    controller->ConnectionsListViewClick();
    controller->SpeedButton22Click();  // a second click while it goes changes nothing
    EXPECT_FALSE(hangUp.isEnabled());
    EXPECT_EQ(list.hungUp.size(), 1u);

    // Meanwhile another timer of the window keeps firing.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->HangingUp(); }, 3000));
    EXPECT_GE(ticks, 6);
    EXPECT_EQ(list.freshRefreshes, 1);
    EXPECT_EQ(Captions(), QStringList{"Home"});
    EXPECT_TRUE(view.selectedItems().isEmpty());
    EXPECT_FALSE(hangUp.isEnabled());
}

TEST_F(DialUpControllerTest, HangUpGivesUpAfterFiveSecondsAndReportsARefusal) {
    list.Add("Home").checksToGo = 1000;  // never goes
    auto controller = Make();
    controller->AutoUpdateTimer();
    Select(0);
    controller->SpeedButton22Click();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->HangingUp(); }, 8000));
    EXPECT_GE(clock.elapsed(), 4500);
    EXPECT_EQ(Captions(), QStringList{"Home"});

    list.hangUpError = ESRCH;
    Select(0);
    controller->SpeedButton22Click();
    EXPECT_FALSE(controller->HangingUp());  // nothing to wait for
    QTest::qWait(20);
    EXPECT_EQ(Messages(), QStringList{"RAS Error code: 3.\n\"No such process\""});
}

// A system that refuses the hang-up after it was asked (NetworkManager's rules): the user is
// told at once, and the row goes on showing the connection, which is still there.
TEST_F(DialUpControllerTest, AHangUpRefusedLaterIsToldAndTheRowStays) {
    list.Add("Модем");
    list.refusedLater = "NetworkManager не разорвал соединение «Модем»";
    auto controller = Make();
    controller->AutoUpdateTimer();
    Select(0);
    controller->ConnectionsListViewClick();
    controller->SpeedButton22Click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->HangingUp(); }, 1000));
    QTest::qWait(50);  // the box follows the handler
    EXPECT_EQ(Messages(),
              QStringList{QString::fromUtf8("NetworkManager не разорвал соединение «Модем»")});
    ASSERT_EQ(view.topLevelItemCount(), 1);
    EXPECT_EQ(view.topLevelItem(0)->text(2), QString::fromUtf8("Подключено"));
    EXPECT_EQ(Selected(), QString::fromUtf8("Модем"));
    EXPECT_TRUE(hangUp.isEnabled());
}

}  // namespace
}  // namespace kestrova
