// The ping tool's controller on plain widgets with a fake echo client: the series through the
// real timer and worker, the button, Enter, and an end that does not wait for a reply.
#include "nettools/gui/ping_controller.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/fake_net_tools.h"
#include "support/gui_app.h"

namespace kestrova {
namespace {

class PingControllerTest : public ::testing::Test {
protected:
    PingControllerTest() {
        host.setText("localhost");
        pingtimer.setInterval(20);  // the series' pace, quicker than the window's second
    }
    std::unique_ptr<PingController> Make() {
        return std::make_unique<PingController>(commands, host, start, stop, memo, pingtimer,
                                                &echo);
    }
    QStringList Lines() const { return memo.toPlainText().split('\n', Qt::SkipEmptyParts); }

    QApplication& app = testing::GuiApp();  // before any widget
    testing::FakeEchoClient echo;
    QLineEdit host;
    QPushButton start, stop;
    QPlainTextEdit memo;
    QTimer pingtimer;
    PingCommands commands;
};

// Typed characters reach the field; Enter starts the series instead, and keys that type
// nothing are the field's.
TEST_F(PingControllerTest, EnterInTheHostFieldStartsThePingAndTypedCharactersReachTheField) {
    auto controller = Make();
    host.clear();
    QTest::keyClicks(&host, QStringLiteral("ya"));
    EXPECT_FALSE(pingtimer.isActive());
    QTest::keyClick(&host, Qt::Key_Left);  // types nothing
    QTest::keyClick(&host, Qt::Key_Return);
    EXPECT_EQ(host.text(), QStringLiteral("ya"));
    EXPECT_TRUE(pingtimer.isActive());
    pingtimer.stop();
}

TEST_F(PingControllerTest, ItsCommandsStartAndStop) {
    auto controller = Make();
    commands.start.Run();
    EXPECT_TRUE(pingtimer.isActive());
    pingtimer.stop();
    commands.stop.Run();
    EXPECT_FALSE(controller->WorkerRunning());
}

TEST_F(PingControllerTest, ASeriesRunsOnTheWorkerAndEndsWithTheSummary) {
    auto controller = Make();
    commands.probe.RunFrom(&pingtimer);  // as the main window does
    for (int ms : {10, 20, 30, 41}) echo.Queue({false, ms});
    EXPECT_FALSE(controller->HostKeyPress(u'a'));  // other keys go to the field
    EXPECT_TRUE(controller->HostKeyPress(u'\r'));
    EXPECT_TRUE(pingtimer.isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start.isEnabled(); }, 2000));
    controller->Button1Click();  // during the series: nothing changes
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !pingtimer.isActive() && !controller->WorkerRunning(); }, 3000));
    EXPECT_TRUE(start.isEnabled());
    EXPECT_EQ(
        Lines(),
        (QStringList{QString::fromUtf8("Обмен пакетами с localhost:"), "ping - 10ms", "ping - 20ms",
                     "ping - 30ms", "ping - 41ms", QString::fromUtf8("Пакетов послано - 4"),
                     QString::fromUtf8("Приблизительное время приёма-передачи (мсек):"),
                     QString::fromUtf8("Минимальное = 10мсек, Максимальное = 41мсек, "
                                       "Среднее = 25мсек.")}));
    EXPECT_EQ(echo.Hosts().size(), 4u);
}

TEST_F(PingControllerTest, OneWorkerAtATimeAndTheEndStopsAWaitingProbe) {
    auto controller = Make();
    echo.Hold(true);
    controller->Button1Click();
    controller->pingtimerTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return echo.Hosts().size() == 1; }, 2000));
    controller->pingtimerTimer();  // a probe still waits: no second worker
    QTest::qWait(50);
    EXPECT_EQ(echo.Hosts().size(), 1u);
    EXPECT_TRUE(controller->WorkerRunning());

    QElapsedTimer clock;
    clock.start();
    controller.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    QTest::qWait(20);  // hand-offs left behind run nowhere
}

}  // namespace
}  // namespace kestrova
