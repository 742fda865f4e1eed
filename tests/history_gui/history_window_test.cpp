// The history window and its controller on plain figures: paging asks the source for the right
// period, the pointer over a bar gives that day's figures, and the periods without days.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

#include "base/program_flags.h"
#include "history/gui/day_chart.h"
#include "history/gui/history.h"
#include "history/gui/history_controller.h"
#include "history_gui/sample_periods.h"
#include "support/gui_app.h"

namespace kestrova {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// December 2026 up to today, the 13th; each period back one calendar month further, as whole
// months before October.
PeriodFigures Period(int periodsBack) {
    if (periodsBack == 0) return testing::SamplePeriod({2026, 12, 1}, 31, 13, testing::BusyDay);
    const int month = 12 - periodsBack;
    PeriodFigures whole;
    whole.first = {2026, month, 1};
    whole.last = {2026, month, 30};
    whole.daysInPeriod = whole.elapsedDays = 30;
    whole.seconds = 36000;
    whole.bytesIn = 3'000'000'000ULL;
    whole.bytesOut = 100'000'000ULL;
    whole.money = 300;
    whole.moneyPerDay = 10;
    whole.projectedMoney = 300;
    return whole;
}

class HistoryWindow : public ::testing::Test {
protected:
    HistoryController& Controller(HistoryController::Source source) {
        controller =
            std::make_unique<HistoryController>(window, flags, ',', " ", std::move(source));
        return *controller;
    }
    // Asks for Period(n) and notes each n asked for.
    HistoryController& Recording() {
        return Controller([this](int back) {
            asked.push_back(back);
            return Period(back);
        });
    }
    void Hover(int bar) {
        const QPoint at = bar < 0 ? QPoint(1, 1) : window.Chart()->BarSlot(bar).center();
        QMouseEvent move(QEvent::MouseMove, at, window.Chart()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.Chart(), &move);
    }

    QApplication& app = testing::GuiApp();  // before any widget
    ProgramFlags flags;
    THistory window;
    std::unique_ptr<HistoryController> controller;
    std::vector<int> asked;
};

TEST_F(HistoryWindow, PagingAsksTheSourceForEachPeriodInTurn) {
    HistoryController& history = Recording();
    history.HistoryClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.NextBut()->isEnabled());  // nothing after today's period
    EXPECT_TRUE(window.PrevBut()->isEnabled());

    window.PrevBut()->click();
    QApplication::setActiveWindow(&window);  // keys reach the active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.MeasureBox(), Qt::Key_Left, Qt::AltModifier);  // as the button
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked.size() == 3; }));   // an animated click
    EXPECT_TRUE(window.NextBut()->isEnabled());
    window.NextBut()->click();
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(window.PeriodLabel()->text(), U("ноябрь 2026"));

    // The command always opens on today's period.
    history.HistoryClick();
    EXPECT_EQ(asked.back(), 0);
    EXPECT_EQ(history.PeriodsBack(), 0);
    EXPECT_EQ(window.PeriodLabel()->text(), U("1 декабря — 31 декабря 2026"));
}

TEST_F(HistoryWindow, TheMeterTickRefreshesOnlyTodaysPeriodInSight) {
    HistoryController& history = Recording();
    history.MeterTicked();  // never opened
    EXPECT_TRUE(asked.empty());
    history.HistoryClick();
    history.MeterTicked();
    EXPECT_EQ(asked, (std::vector<int>{0, 0}));
    window.PrevBut()->click();
    history.MeterTicked();  // a past period does not change
    EXPECT_EQ(asked, (std::vector<int>{0, 0, 1}));
    window.close();
    window.NextBut()->click();
    asked.clear();
    history.MeterTicked();
    EXPECT_TRUE(asked.empty());
}

TEST_F(HistoryWindow, PagingBackStopsAtTheOldestYear) {
    Controller([](int back) {
        PeriodFigures period;
        period.first = {HistoryController::kOldestYear + 1 - back, 1, 1};
        period.last = {period.first.year, 1, 31};
        return period;
    }).HistoryClick();
    window.PrevBut()->click();
    EXPECT_FALSE(window.PrevBut()->isEnabled());
    window.PrevBut()->click();
    EXPECT_EQ(controller->PeriodsBack(), 1);
}

TEST_F(HistoryWindow, ShowsThePeriodsFiguresAndHowTheBillIsProjected) {
    flags.unit = "у.е.";
    Controller([](int) {
        return testing::SamplePeriod({2026, 11, 1}, 30, 10, [](DayFigures& day, int) {
            day.money = 123.4;
            day.seconds = 3600;
            day.bytesIn = 1024 * 1024;
            day.bytesOut = 1024;
        });
    }).HistoryClick();
    EXPECT_EQ(window.TimeValue()->text(), U("10:00:00"));
    EXPECT_EQ(window.InValue()->text(), U("10,00 МБ"));
    EXPECT_EQ(window.OutValue()->text(), U("10,00 КБ"));
    EXPECT_EQ(window.MoneyValue()->text(), U("1 234,00у.е."));
    EXPECT_EQ(window.PerDayValue()->text(), U("123,40у.е."));
    EXPECT_EQ(window.ProjectionValue()->text(), U("3 702,00у.е."));
    EXPECT_TRUE(
        window.ProjectionHow()->text().endsWith(U("1 234,00у.е. ÷ 10 × 30 = 3 702,00у.е.")));
}

TEST_F(HistoryWindow, ThePointerOverABarGivesThatDaysFigures) {
    Recording().HistoryClick();
    Hover(4);
    EXPECT_EQ(window.Chart()->Hovered(), 4);
    const PeriodFigures december = Period(0);
    const std::string fifth = DayFiguresText(december.days[4], false, {',', " ", "р."});
    EXPECT_EQ(window.DayLabel()->text(), QString::fromStdString(fifth));

    Hover(12);  // today
    EXPECT_TRUE(window.DayLabel()->text().startsWith(U("вс, 13 декабря (сегодня): время ")));
    Hover(20);  // a day still to come: zeros
    EXPECT_EQ(window.DayLabel()->text(),
              U("пн, 21 декабря: время 00:00:00, принято 0,00 Байт, отправлено 0,00 Байт, 0,00р."));

    // The day stays under the pointer while the tick refreshes the figures and the measure
    // changes.
    window.MeasureBox()->setCurrentIndex(THistory::TrafficMeasure);
    controller->MeterTicked();
    EXPECT_TRUE(window.DayLabel()->text().startsWith(U("пн, 21 декабря")));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.Chart(), &leave);
    EXPECT_EQ(window.Chart()->Hovered(), -1);
    EXPECT_TRUE(window.DayLabel()->text().startsWith(U("Наведите указатель")));
}

TEST_F(HistoryWindow, AMonthFromBeforeTheDayRecordIsOneWholeMonthRow) {
    Recording().HistoryClick();
    window.PrevBut()->click();
    ASSERT_EQ(window.MonthRow()->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = window.MonthRow()->topLevelItem(0);
    const QStringList cells{row->text(0), row->text(1), row->text(2), row->text(3), row->text(4)};
    EXPECT_EQ(cells, (QStringList{U("ноябрь 2026"), U("10:00:00"), U("2,794 ГБ"), U("95,37 МБ"),
                                  U("300,00р.")}));
    EXPECT_TRUE(window.MonthRow()->isVisible());
    EXPECT_TRUE(window.MonthNote()->isVisible());
    EXPECT_FALSE(window.Chart()->isVisible());
    EXPECT_FALSE(window.MeasureBox()->isEnabled());
    EXPECT_EQ(window.ProjectionHow()->text(), U("Период завершён: прогноз равен его итогу."));

    window.NextBut()->click();  // back to days
    EXPECT_TRUE(window.Chart()->isVisible());
    EXPECT_FALSE(window.MonthRow()->isVisible());
}

TEST_F(HistoryWindow, AnEmptyPeriodAndAnUnreadableOne) {
    int calls = 0;
    Controller([&calls](int back) -> PeriodFigures {
        ++calls;
        if (back > 0) throw std::runtime_error("файл истории повреждён");
        return testing::SamplePeriod({2026, 12, 1}, 31, 1, [](DayFigures&, int) {});
    }).HistoryClick();
    EXPECT_EQ(window.MoneyValue()->text(), U("0,00р."));
    EXPECT_EQ(window.TimeValue()->text(), U("00:00:00"));
    EXPECT_EQ(window.ProjectionValue()->text(), U("0,00р."));
    Hover(0);
    EXPECT_TRUE(window.DayLabel()->text().startsWith(U("вт, 1 декабря (сегодня)")));

    window.PrevBut()->click();
    EXPECT_EQ(window.PeriodLabel()->text(),
              U("Не удалось прочитать историю расходов: файл истории повреждён"));
    EXPECT_EQ(window.MoneyValue()->text(), U("—"));
    EXPECT_TRUE(window.NextBut()->isEnabled());  // the way back stays open
    window.NextBut()->click();
    EXPECT_EQ(window.MoneyValue()->text(), U("0,00р."));
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace kestrova
