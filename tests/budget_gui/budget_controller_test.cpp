/*
 * Drives BudgetController through budget alerts, the balance and operator-figure dialogs and the
 * hover hint, with real Qt widgets and fakes for every outside port. The fixture writes Config.ini
 * into a temporary folder and refreshes Settings, so a test can change the budget between ticks.
 * Spend puts the whole period's money on today and calls MeterTicked, the one way a test moves
 * time on. The port lambdas count figure builds and hang-ups and collect tray balloons, so tests
 * can check what the controller asked for and how often.
 */
#include "budget/gui/budget_controller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>

#include "base/temp_folder.h"
#include "budget/gui/alert_window.h"
#include "budget/gui/balance.h"
#include "budget/gui/operator_figure.h"
#include "support/fake_notifications.h"
#include "support/gui_app.h"

namespace kestrova {
namespace {

class BudgetControllerTest : public ::testing::Test {
protected:
    void Config(const std::string& text) {
        // Written as binary so the "\r\n" line ends reach the file as given; Refresh must follow,
        // or Settings keeps the old text.
        std::ofstream(folder.Path() / "Config.ini", std::ios::binary) << text;
        settings.Refresh();
    }
    std::unique_ptr<BudgetController> Make() {
        return std::make_unique<BudgetController>(
            moneyLeft, balance, operatorFigure,
            BudgetPorts{
                .settings = settings,
                .notifications = notifications,
                .flags = flags,
                .decimalSeparator = ',',
                .stateFile = folder.Path() / "budget.ini",
                .figures =
                    [this] {
                        // Counts each call so tests can check that a tick with no budget set
                        // builds no period figures.
                        ++figuresMade;
                        return figures;
                    },
                .before = {},
                .periodFirst = [this] { return figures.first; },
                .trayBalloon =
                    [this](const std::string& title, const std::string&) {
                        // Returning false stands for a missing tray, so the controller must fall
                        // back to a window.
                        if (!trayThere) return false;
                        balloons.push_back(title);
                        return true;
                    },
                .hangUp = [this]() -> std::optional<std::string> {
                    ++hangUps;
                    // An empty optional means the hang-up was done; a string is the refusal reason
                    // the controller must pass on.
                    return hangUpRefusal;
                },
            });
    }
    void Spend(double money) {
        figures.money = money;
        // This is today only while days holds its one default entry, as the fixture builds it.
        figures.days.front().money = money;  // all of it today
        controller->MeterTicked();
    }

    // Members are built in declaration order, so the application exists before the QLabel and
    // QPushButton members below.
    QApplication& app = testing::GuiApp();  // before any widget
    testing::TempFolder folder;
    // Uses folder, which must be declared above it to be built first.
    Settings settings{folder.Path() / "Config.ini", ProgramFolders::Beside(folder.Path())};
    testing::FakeNotifications notifications;
    ProgramFlags flags;
    QLabel moneyLeft;
    QPushButton balance;
    QPushButton operatorFigure;
    PeriodFigures figures = [] {
        PeriodFigures p;
        p.first = {2026, 12, 1};
        p.last = {2026, 12, 31};
        p.daysInPeriod = 31;
        p.elapsedDays = 1;
        p.today = p.first;
        // One day, the first of the period and also today, for Spend to write to.
        p.days.push_back({p.first});
        return p;
    }();
    int figuresMade = 0;
    bool trayThere = false;
    std::vector<std::string> balloons;
    int hangUps = 0;
    std::optional<std::string> hangUpRefusal;
    // Declared last, so it is destroyed before the widgets and fakes it was given.
    std::unique_ptr<BudgetController> controller;
};

TEST_F(BudgetControllerTest, AlertsGoToTheDesktopThenTheTrayThenAWindowThatBlocksNothing) {
    Config("[Budget]\r\nMoney=1,00\r\n");
    controller = Make();
    // 0,85 of a 1,00 budget is 85%, past the 80% step, so exactly one desktop notification is
    // expected.
    Spend(0.85);
    ASSERT_EQ(notifications.sent.size(), 1u);
    EXPECT_EQ(notifications.sent[0].title, "Израсходовано 80% бюджета");
    EXPECT_EQ(notifications.sent[0].text, "С 01.12.2026 израсходовано 0,85р. при бюджете 1,00р.");

    // No notification service: the tray's balloon, where there is one.
    notifications.serviceThere = false;
    trayThere = true;
    Spend(1.0);
    // The fake reports the notification as not delivered, which sends the alert on to the tray
    // balloon.
    notifications.ReplyUndelivered();
    EXPECT_EQ(balloons, std::vector<std::string>{"Бюджет исчерпан"});
    EXPECT_EQ(controller->AlertWindow(), nullptr);

    // Neither: a window, not modal; the next ticks go on and add to it.
    trayThere = false;
    // Adds a 1 MB traffic limit, so the next tick has something new to tell.
    Config("[Budget]\r\nMoney=1,00\r\nMegabytes=1\r\n");
    // 900 × 1024 bytes is about 0,88 MB of 1 MB, roughly 88%, which crosses the 80% step.
    figures.bytesIn = 900 * 1024;
    controller->MeterTicked();
    notifications.ReplyUndelivered();
    ASSERT_NE(controller->AlertWindow(), nullptr);
    EXPECT_TRUE(controller->AlertWindow()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(controller->AlertWindow()->Text().startsWith(
        QString::fromUtf8("Израсходовано 80% трафика по тарифу\nС 01.12.2026 принято и передано "
                          "0,88 МБ из 1 МБ")));
    // KESTROVA_SCREENSHOTS comes from the build; the saved image is for people to look at, and
    // nothing checks it.
    QDir().mkpath(QStringLiteral(KESTROVA_SCREENSHOTS));
    controller->AlertWindow()->grab().save(QStringLiteral(KESTROVA_SCREENSHOTS) +
                                           QStringLiteral("/budget-alert-window.png"));
    // Exactly 1 MB reaches the limit; the text is appended to the same open window, not put in a
    // new one.
    figures.bytesIn = 1024 * 1024;
    controller->MeterTicked();
    notifications.ReplyUndelivered();
    EXPECT_TRUE(controller->AlertWindow()->Text().contains(
        QString::fromUtf8("\n\nТрафик по тарифу исчерпан")));
}

// Most users set no budget: their ticks make no period figures, and the tick after a budget is
// set alerts as at once.
TEST_F(BudgetControllerTest, WithNothingSetTheTickMakesNoFiguresAndABudgetSetAlertsAtOnce) {
    Config("[General]\r\nTab=0\r\n");
    controller = Make();
    controller->MeterTicked();  // the first look takes in the period
    // Counts the build made by the first tick, so later checks only see the builds after it.
    const int made = figuresMade;
    for (int tick = 0; tick < 5; ++tick) Spend(0.5 + tick);
    EXPECT_EQ(figuresMade, made);
    EXPECT_EQ(moneyLeft.text(), QString::fromUtf8("Остаток на счёте не задан"));

    // A new period is looked at once.
    figures.first = {2027, 1, 1};
    Spend(0.1);
    EXPECT_EQ(figuresMade, made + 1);
    Spend(0.2);
    EXPECT_EQ(figuresMade, made + 1);

    // The very next tick uses the new budget: 0,9 of 1,00 passes 80% with no further build step.
    Config("[Budget]\r\nMoney=1,00\r\n");
    Spend(0.9);
    ASSERT_EQ(notifications.sent.size(), 1u);
    EXPECT_EQ(notifications.sent[0].title, "Израсходовано 80% бюджета");
    Spend(1.0);
    ASSERT_EQ(notifications.sent.size(), 2u);
    EXPECT_EQ(notifications.sent[1].title, "Бюджет исчерпан");
}

TEST_F(BudgetControllerTest, ABadBudgetIsToldOnceNotAtEveryChangeOfTheFile) {
    Config("[Budget]\r\nMoney=пятьсот\r\n");
    controller = Make();
    // Rewriting the file with the same bad value must not send the notice again.
    Config("[Budget]\r\nMoney=пятьсот\r\n[General]\r\nTab=2\r\n");
    ASSERT_EQ(notifications.sent.size(), 1u);
    EXPECT_EQ(notifications.sent[0].title, "Настройки бюджета");
    EXPECT_NE(notifications.sent[0].text.find("\"пятьсот\""), std::string::npos);
}

TEST_F(BudgetControllerTest, TheHangUpAtTheLimitIsDoneOnceAndTold) {
    // With one step at 100%, 0,99 alerts nothing; 1,01 exhausts the budget and hangs up.
    Config("[Budget]\r\nMoney=1\r\nThresholds=100\r\nHangUp=1\r\n");
    controller = Make();
    Spend(0.99);
    EXPECT_EQ(hangUps, 0);
    Spend(1.01);
    EXPECT_EQ(hangUps, 1);
    // The two are the exhaustion alert and the hang-up report.
    ASSERT_EQ(notifications.sent.size(), 2u);
    EXPECT_EQ(notifications.sent[1].title, "Соединение разорвано");
    Spend(1.5);
    EXPECT_EQ(hangUps, 1);

    // Refused: the reason, not a claim that it was done.
    figures.first = {2027, 1, 1};
    hangUpRefusal = "Соединение ppp0 запустил другой пользователь.";
    // A new period with nothing spent resets the once-only hang-up, so Spend(2) tries again.
    Spend(0);
    Spend(2);
    EXPECT_EQ(hangUps, 2);
    EXPECT_EQ(notifications.sent.back().title, "Не удалось разорвать соединение");
    EXPECT_NE(notifications.sent.back().text.find("другой пользователь"), std::string::npos);
}

TEST_F(BudgetControllerTest, TheBalanceDialogTopsUpAndTheMoneyLeftShowsEverywhere) {
    controller = Make();
    EXPECT_EQ(moneyLeft.text(), QString::fromUtf8("Остаток на счёте не задан"));
    EXPECT_EQ(controller->HintLines(), "");

    auto enter = [this](bool topUp, const char* amount) {
        balance.click();
        TBalance* dialog = controller->BalanceDialog();
        ASSERT_NE(dialog, nullptr);
        (topUp ? dialog->TopUpButton() : dialog->SetButton())->setChecked(true);
        dialog->AmountEdit()->setText(QString::fromUtf8(amount));
        QTest::keyClick(dialog->AmountEdit(), Qt::Key_Return);
    };
    // Set to 100, then 12,34 spent, then 50 topped up: 100 − 12,34 + 50 = 137,66.
    enter(false, "100");
    Spend(12.34);
    // A bad amount is told in the dialog, which stays open with it.
    enter(true, "50 р.");
    ASSERT_NE(controller->BalanceDialog(), nullptr);
    EXPECT_TRUE(controller->BalanceDialog()->Problem()->isVisible());
    QDir().mkpath(QStringLiteral(KESTROVA_SCREENSHOTS));
    controller->BalanceDialog()->grab().save(QStringLiteral(KESTROVA_SCREENSHOTS) +
                                             QStringLiteral("/budget-balance-dialog.png"));
    controller->BalanceDialog()->AmountEdit()->setText(QStringLiteral("50,00"));
    QTest::keyClick(controller->BalanceDialog()->AmountEdit(), Qt::Key_Return);
    // Lets queued work from the accepted dialog finish before the labels are read.
    QApplication::processEvents();
    EXPECT_EQ(moneyLeft.text(), QString::fromUtf8("Осталось на счёте: 137,66р."));
    EXPECT_EQ(controller->HintLines(), "\r\rОсталось на счёте: 137,66р.");

    // Another run of the program, as after a kill, finds the same.
    controller.reset();
    controller = Make();
    EXPECT_EQ(moneyLeft.text(), QString::fromUtf8("Осталось на счёте: 137,66р."));
}

TEST_F(BudgetControllerTest, TodaysShareAndTheOperatorsFigureInTheHintKeptAcrossRuns) {
    Config("[Budget]\r\nMegabytes=1000\r\nMoney=1236\r\n");
    // Day 11 of a 30-day period, 400 MB and 412,00 used before today.
    constexpr std::uint64_t kMB = 1024 * 1024;
    figures.first = {2026, 4, 1};
    figures.last = {2026, 4, 30};
    figures.daysInPeriod = 30;
    figures.elapsedDays = 11;
    figures.today = CalendarDay{2026, 4, 11};
    figures.days.clear();
    for (int day = 1; day <= 30; ++day) figures.days.push_back({CalendarDay{2026, 4, day}});
    figures.days[0].bytesIn = figures.bytesIn = 400 * kMB;
    figures.days[0].money = figures.money = 412;
    controller = Make();
    controller->MeterTicked();
    EXPECT_EQ(controller->HintLines(), "\rМожно сегодня: 30 МБ\rМожно сегодня: 41,20р.");

    operatorFigure.click();
    TOperatorFigure* dialog = controller->OperatorFigureDialog();
    ASSERT_NE(dialog, nullptr);
    // A unit after the number is refused; only the bare "500" below is accepted.
    dialog->MegabytesEdit()->setText(QStringLiteral("500 МБ"));
    QTest::keyClick(dialog->MegabytesEdit(), Qt::Key_Return);
    ASSERT_NE(controller->OperatorFigureDialog(), nullptr);
    EXPECT_TRUE(dialog->Problem()->isVisible());
    QDir().mkpath(QStringLiteral(KESTROVA_SCREENSHOTS));
    dialog->grab().save(QStringLiteral(KESTROVA_SCREENSHOTS) +
                        QStringLiteral("/budget-operator-dialog.png"));
    dialog->MegabytesEdit()->setText(QStringLiteral("500"));
    QTest::keyClick(dialog->MegabytesEdit(), Qt::Key_Return);
    QApplication::processEvents();
    // 500 MB used by the operator's count: 500 left over 20 days.
    EXPECT_EQ(controller->HintLines(), "\rМожно сегодня: 25 МБ\rМожно сегодня: 41,20р.");

    // Another run, as after a kill, and 5 MB more today.
    controller.reset();
    // With 5 MB spent today, today's 25 MB share drops to 20; the operator's 500 must come back
    // from the state file.
    figures.days[10].bytesIn = 5 * kMB;
    figures.bytesIn += 5 * kMB;
    controller = Make();
    controller->MeterTicked();
    EXPECT_EQ(controller->HintLines(), "\rМожно сегодня: 20 МБ\rМожно сегодня: 41,20р.");
}

}  // namespace
}  // namespace kestrova
