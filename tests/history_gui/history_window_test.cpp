// The history window and its controller on plain figures: paging asks the source for the right
// period, the pointer over a bar gives that day's figures, and the periods without days.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

#include "base/program_flags.h"
#include "history/gui/day_chart.h"
#include "history/gui/history.h"
#include "history/gui/history_controller.h"
#include "history/gui/history_texts.h"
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
    // Counts back from December: 1 back is November and 2 back is October. Each such period is a
    // 30-day whole-month summary with no days.
    const int month = 12 - periodsBack;
    PeriodFigures whole;
    whole.first = {2026, month, 1};
    whole.last = {2026, month, 30};
    whole.daysInPeriod = whole.elapsedDays = 30;
    // 36000 s shows as 10:00:00. 3 000 000 000 bytes is 2,794 ГБ at 1024³, and 100 000 000 bytes
    // is 95,37 МБ at 1024², as the month row test expects.
    whole.seconds = 36000;
    whole.bytesIn = 3'000'000'000ULL;
    whole.bytesOut = 100'000'000ULL;
    whole.money = 300;
    // Says records exist before this period, so paging back stays open.
    whole.earlierRecords = true;
    whole.moneyPerDay = 10;
    whole.projectedMoney = 300;
    return whole;
}

class HistoryWindow : public ::testing::Test {
protected:
    // Replaces any earlier controller. The source is called with how many periods back to show and
    // returns that period's figures.
    HistoryController& Controller(HistoryController::Source source) {
        controller =
            std::make_unique<HistoryController>(commands, flags, ',', " ", std::move(source));
        return *controller;
    }
    // Asks for Period(n) and notes each n asked for.
    HistoryController& Recording() {
        return Controller([this](int back) {
            asked.push_back(back);
            return Period(back);
        });
    }
    // The window the command opened.
    THistory& Window() {
        // An EXPECT, because gtest's ASSERT can only be used in functions returning void.
        EXPECT_NE(controller->Window(), nullptr);
        return *controller->Window();
    }
    void Hover(int bar) {
        DayChart* chart = Window().Chart();
        const QPoint at = bar < 0 ? QPoint(1, 1) : chart->BarSlot(bar).center();
        // sendEvent delivers the move at once, so the chart's hovered bar and the day label are
        // updated before the next check.
        QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
    }

    // Members are built in declaration order, so the application exists before any widget.
    QApplication& app = testing::GuiApp();  // before any widget
    ProgramFlags flags;
    HistoryCommands commands;
    // Declared after flags and commands, so the controller, which is given both, is destroyed
    // before them.
    std::unique_ptr<HistoryController> controller;
    std::vector<int> asked;
};

TEST_F(HistoryWindow, PagingAsksTheSourceForEachPeriodInTurn) {
    HistoryController& history = Recording();
    history.HistoryClick();
    EXPECT_TRUE(Window().isVisible());
    // There is no period after today's, so Next is disabled.
    EXPECT_FALSE(Window().NextBut()->isEnabled());  // nothing after today's period
    EXPECT_TRUE(Window().PrevBut()->isEnabled());

    // The Prev click asks the source for 1 back.
    Window().PrevBut()->click();
    // Key clicks reach only the active window.
    QApplication::setActiveWindow(&Window());  // keys reach the active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    // Alt+Left works like the Prev button and asks for 2 back. The click is animated, so the test
    // waits for the third request.
    QTest::keyClick(Window().MeasureBox(), Qt::Key_Left, Qt::AltModifier);  // as the button
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked.size() == 3; }));     // an animated click
    EXPECT_TRUE(Window().NextBut()->isEnabled());
    // Next returns to 1 back, which completes the requests 0, 1, 2, 1.
    Window().NextBut()->click();
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(Window().PeriodLabel()->text(), U("Ноябрь 2026"));

    // The command always opens on today's period.
    history.HistoryClick();
    EXPECT_EQ(asked.back(), 0);
    EXPECT_EQ(history.PeriodsBack(), 0);
    EXPECT_EQ(Window().PeriodLabel()->text(), U("1 декабря — 31 декабря 2026"));
}

// The operator's correction shows under a period's totals, not under a day's.
TEST_F(HistoryWindow, AdjustmentsShowUnderAPeriodsTotalsOnly) {
    controller = std::make_unique<HistoryController>(
        commands, flags, ',', " ", Period, [](const CalendarDay& day) {
            return testing::SampleDay(day, std::nullopt, testing::ThreeHours);
        });
    std::vector<CalendarDay> firsts;
    // The callback notes each period's first day and returns text only for December. The trailing
    // newline does not reach the label.
    controller->SetAdjustments([&firsts](const PeriodFigures& period) {
        firsts.push_back(period.first);
        return period.first.month == 12 ? std::string("Поправка по данным оператора: +1 МБ\n")
                                        : std::string();
    });
    controller->HistoryClick();
    THistory& window = Window();
    EXPECT_EQ(window.Adjustment()->text(), U("Поправка по данным оператора: +1 МБ"));
    EXPECT_FALSE(window.Adjustment()->isHidden());
    // November gets an empty text, so the adjustment is hidden.
    window.PrevBut()->click();
    EXPECT_TRUE(window.Adjustment()->isHidden());
    window.NextBut()->click();
    // From a period, the day button opens today's day. The day view does not call the adjustments
    // callback: the list below holds only the three period views.
    window.DayBut()->click();
    EXPECT_TRUE(window.ShowsDay());
    EXPECT_TRUE(window.Adjustment()->isHidden());
    EXPECT_EQ(firsts, (std::vector<CalendarDay>{{2026, 12, 1}, {2026, 11, 1}, {2026, 12, 1}}));
}

// A click on a day's bar shows that day by its hours, paged day by day up to today; "Сутки"
// goes back to the period, and from the period to today; today's hours follow the ticks.
TEST_F(HistoryWindow, ADayByItsHoursFromItsBarOrSutki) {
    std::vector<CalendarDay> days;
    controller = std::make_unique<HistoryController>(
        commands, flags, ',', " ", Period, [&days](const CalendarDay& day) {
            days.push_back(day);
            // Only the 13th, which is today, has a current hour, 14.
            return testing::SampleDay(day, day.day == 13 ? std::optional<int>(14) : std::nullopt,
                                      testing::ThreeHours);
        });
    controller->HistoryClick();
    THistory& window = Window();
    DayChart* chart = window.Chart();
    // Bars count from 0, so bar 11 is the 12th.
    const QPoint at = chart->BarSlot(11).center();  // the 12th
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0], (CalendarDay{2026, 12, 12}));
    EXPECT_TRUE(window.ShowsDay());
    EXPECT_TRUE(window.DayBut()->isChecked());
    EXPECT_EQ(window.PeriodLabel()->text(), U("Сб, 12 декабря 2026"));
    // 20 + 45 + 60 minutes make 125 minutes, shown as 02:05:00. At 0,25 a minute that is 31,25.
    EXPECT_EQ(window.MoneyValue()->text(), U("31,25р."));  // 20 + 45 + 60 minutes at 0.25
    EXPECT_EQ(window.TimeValue()->text(), U("02:05:00"));
    Hover(13);
    EXPECT_EQ(window.DayLabel()->text(),
              U("13:00–14:00: время 00:45:00, принято 64,37 МБ, отправлено 5,15 МБ, 11,25р."));

    EXPECT_TRUE(window.NextBut()->isEnabled());
    // Paging forward stops at today. Only today's day view follows the meter ticks.
    window.NextBut()->click();  // today, the 13th: nothing after it
    EXPECT_EQ(days.back(), (CalendarDay{2026, 12, 13}));
    EXPECT_FALSE(window.NextBut()->isEnabled());
    EXPECT_TRUE(controller->FollowsTicks());
    // Hour 15 is after the current hour, 14, so it has not come yet.
    Hover(15);
    EXPECT_EQ(window.DayLabel()->text(), U("15:00–16:00: час ещё не наступил"));
    // Two pages back from the 13th is the 11th, a past day, so ticks no longer refresh the view.
    window.PrevBut()->click();
    window.PrevBut()->click();
    EXPECT_EQ(days.back(), (CalendarDay{2026, 12, 11}));
    EXPECT_FALSE(controller->FollowsTicks());

    window.DayBut()->click();  // back to the period
    EXPECT_FALSE(window.ShowsDay());
    EXPECT_EQ(window.PeriodLabel()->text(), U("1 декабря — 31 декабря 2026"));
    window.DayBut()->click();  // today
    EXPECT_EQ(days.back(), (CalendarDay{2026, 12, 13}));
    EXPECT_TRUE(window.ShowsDay());
}

// The free hours' traffic apart: a line under the totals with what counts, a day's free hours
// named under the pointer; no line where nothing was free.
TEST_F(HistoryWindow, FreeTrafficIsShownApart) {
    // Each of the 13 days takes in 3 MB, 39 MB in all. A third of it is free, which gives 13 МБ
    // free and 26 МБ counted by the tariff.
    PeriodFigures period = testing::WithFreeTraffic(
        testing::SamplePeriod({2026, 12, 1}, 31, 13, [](DayFigures& day, int) {
            day.bytesIn = 3 * 1048576;
            day.bytesOut = 0;
        }));
    controller = std::make_unique<HistoryController>(
        commands, flags, ',', " ", [&period](int) { return period; },
        [](const CalendarDay& day) {
            return testing::WithFreeNight(
                testing::SampleDay(day, std::nullopt, testing::ThreeHours));
        });
    controller->HistoryClick();
    THistory& window = Window();
    EXPECT_TRUE(window.FreeValue()->isVisibleTo(&window));
    EXPECT_EQ(window.FreeValue()->text(),
              U("13,00 МБ, в счёт трафика по тарифу — 26,00 МБ"));  // 13 days of 3 MB, a third free
    Hover(0);
    EXPECT_EQ(window.DayLabel()->text().toStdString(),
              U("Вт, 1 декабря: время 00:00:00, принято 3,00 МБ, отправлено 0,00 Байт, 0,00р.; в "
                "бесплатные часы 1,00 МБ")
                  .toStdString());

    // Opens the 12th by its hours. WithFreeNight makes hour 8 free, while hour 13 stays paid.
    QTest::mouseClick(window.Chart(), Qt::LeftButton, Qt::NoModifier,
                      window.Chart()->BarSlot(11).center());
    Hover(8);
    EXPECT_TRUE(window.DayLabel()->text().startsWith(U("08:00–09:00 (бесплатный час): время")));
    Hover(13);
    EXPECT_TRUE(window.DayLabel()->text().startsWith(U("13:00–14:00: время")));

    period.freeBytes = 0;
    // Leaving the day view asks for the period again, and with nothing free the free line is
    // hidden.
    window.DayBut()->click();
    EXPECT_FALSE(window.FreeValue()->isVisibleTo(&window));
}

TEST_F(HistoryWindow, TheMeterTickRefreshesOnlyTodaysPeriodInSight) {
    HistoryController& history = Recording();
    // The tick does nothing until the window has been opened.
    history.MeterTicked();  // never opened
    EXPECT_TRUE(asked.empty());
    history.HistoryClick();
    history.MeterTicked();
    // One request comes from opening and one from the tick on today's period.
    EXPECT_EQ(asked, (std::vector<int>{0, 0}));
    Window().PrevBut()->click();
    history.MeterTicked();  // a past period does not change
    // The 1 comes from the Prev click alone. The tick on a past period asks for nothing.
    EXPECT_EQ(asked, (std::vector<int>{0, 0, 1}));
    Window().NextBut()->click();
    asked.clear();
    Window().close();
    // After the window is closed, ticks ask for nothing again.
    history.MeterTicked();
    EXPECT_TRUE(asked.empty());
}

TEST_F(HistoryWindow, AClosedWindowIsLetGoAndTheCommandMakesItAgain) {
    HistoryController& history = Recording();
    EXPECT_EQ(history.Window(), nullptr);  // none before the command
    history.HistoryClick();
    QPointer<THistory> first = history.Window();
    ASSERT_NE(first, nullptr);
    QTest::keyClick(first->MeasureBox(), Qt::Key_Escape);  // closes as its button does
    // Closing deletes the window later, not at once, hence the wait for the QPointer to turn null.
    ASSERT_TRUE(QTest::qWaitFor([&first] { return first == nullptr; }));
    EXPECT_EQ(history.Window(), nullptr);
    history.MeterTicked();
    // With no window, neither the tick nor paging back asks the source for anything. Only the
    // first 0 stays recorded.
    history.PrevButClick();
    EXPECT_EQ(asked, (std::vector<int>{0}));

    history.HistoryClick();
    QPointer<THistory> second = history.Window();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    second->CloseBut()->click();
    EXPECT_TRUE(QTest::qWaitFor([&second] { return second == nullptr; }));
}

TEST_F(HistoryWindow, PagingBackStopsAtTheOldestYear) {
    Controller([](int back) {
        PeriodFigures period;
        // 0 back is the year after kOldestYear, and 1 back is kOldestYear itself.
        period.first = {HistoryController::kOldestYear + 1 - back, 1, 1};
        period.last = {period.first.year, 1, 31};
        period.earlierRecords = true;
        return period;
    }).HistoryClick();
    Window().PrevBut()->click();
    // The oldest year is reached, so Prev is disabled, and a further click leaves PeriodsBack at
    // 1.
    EXPECT_FALSE(Window().PrevBut()->isEnabled());
    Window().PrevBut()->click();
    EXPECT_EQ(controller->PeriodsBack(), 1);
}

// Paging back ends at the first period with any record; one between without a record, and
// one to come, say so.
TEST_F(HistoryWindow, PagingBackStopsAtTheFirstPeriodWithARecord) {
    Controller([](int back) {
        // 0 back is December and 2 back is October, which is the last period with earlier records:
        // earlierRecords is true only for back below 2.
        PeriodFigures period = testing::SamplePeriod({2026, 12 - back, 1}, 30, 0, testing::BusyDay);
        period.earlierRecords = back < 2;
        // 1 back is an unrecorded November between them. It still reports earlier records, so
        // paging passes through it.
        if (back == 1) {
            period = testing::SamplePeriod({2026, 11, 1}, 30, 0, [](DayFigures&, int) {});
            period.recorded = false;
            period.earlierRecords = true;
        }
        return period;
    }).HistoryClick();
    Window().PrevBut()->click();
    EXPECT_EQ(Window().ProjectionHow()->text(),
              U("За этот период ничего не записано: Kestrova тогда не вела учёт."));
    EXPECT_TRUE(Window().PrevBut()->isEnabled());
    Window().PrevBut()->click();
    EXPECT_EQ(controller->PeriodsBack(), 2);
    EXPECT_FALSE(Window().PrevBut()->isEnabled());
    Window().PrevBut()->click();
    EXPECT_EQ(controller->PeriodsBack(), 2);

    // A period that is unrecorded, with no days elapsed, is written as not yet begun.
    PeriodFigures toCome = testing::SamplePeriod({2027, 1, 1}, 31, 0, [](DayFigures&, int) {});
    toCome.recorded = false;
    toCome.elapsedDays = 0;
    toCome.moneyPerDay = toCome.projectedMoney = 0;
    HistoryFormat format{',', " ", "р."};
    EXPECT_EQ(ProjectionText(toCome, format), "Период ещё не начался.");
}

TEST_F(HistoryWindow, ShowsThePeriodsFiguresAndHowTheBillIsProjected) {
    // The unit set in the flags replaces "р." in every sum.
    flags.unit = "у.е.";
    Controller([](int) {
        // Ten days at 123,40 make 1 234,00, and 1 234,00 ÷ 10 × 30 = 3 702,00. Ten days of 1 MiB
        // in, 1 KiB out and an hour give 10,00 МБ, 10,00 КБ and 10:00:00.
        return testing::SamplePeriod({2026, 11, 1}, 30, 10, [](DayFigures& day, int) {
            day.money = 123.4;
            day.seconds = 3600;
            day.bytesIn = 1024 * 1024;
            day.bytesOut = 1024;
        });
    }).HistoryClick();
    EXPECT_EQ(Window().TimeValue()->text(), U("10:00:00"));
    EXPECT_EQ(Window().InValue()->text(), U("10,00 МБ"));
    EXPECT_EQ(Window().OutValue()->text(), U("10,00 КБ"));
    EXPECT_EQ(Window().MoneyValue()->text(), U("1 234,00у.е."));
    EXPECT_EQ(Window().PerDayValue()->text(), U("123,40у.е."));
    EXPECT_EQ(Window().ProjectionValue()->text(), U("3 702,00у.е."));
    EXPECT_TRUE(
        Window().ProjectionHow()->text().endsWith(U("1 234,00у.е. ÷ 10 × 30 = 3 702,00у.е.")));
}

TEST_F(HistoryWindow, ThePointerOverABarGivesThatDaysFigures) {
    Recording().HistoryClick();
    Hover(4);
    EXPECT_EQ(Window().Chart()->Hovered(), 4);
    const PeriodFigures december = Period(0);
    // The window's text must equal what DayFiguresText makes for the same day and today.
    const std::string fifth = DayFiguresText(december.days[4], december.today, {',', " ", "р."});
    EXPECT_EQ(Window().DayLabel()->text(), QString::fromStdString(fifth));

    // Bar 12 is the 13th, which is today.
    Hover(12);  // today
    EXPECT_TRUE(Window().DayLabel()->text().startsWith(U("Вс, 13 декабря (сегодня): время ")));
    Hover(20);  // a day still to come: no figures yet
    EXPECT_EQ(Window().DayLabel()->text(), U("Пн, 21 декабря: день ещё не наступил"));

    // The day stays under the pointer while the tick refreshes the figures and the measure
    // changes.
    Window().MeasureBox()->setCurrentIndex(THistory::TrafficMeasure);
    // The tick asks for the figures again, and the hovered day is kept through it and through the
    // change of measure.
    controller->MeterTicked();
    EXPECT_TRUE(Window().DayLabel()->text().startsWith(U("Пн, 21 декабря")));

    // When the pointer leaves, no bar is hovered and the label goes back to its prompt.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Window().Chart(), &leave);
    EXPECT_EQ(Window().Chart()->Hovered(), -1);
    EXPECT_TRUE(Window().DayLabel()->text().startsWith(U("Наведите указатель")));
}

// The scale's half can be written wider than its top ("613,39 КБ" under "1,20 МБ"): the bars
// leave room for the wider.
TEST(DayChartScale, TheBarsLeaveRoomForTheWiderOfTheScalesTexts) {
    testing::GuiApp();
    DayChart chart;
    chart.resize(600, 300);
    // The top of a 1226.78 scale is written "1,20 МБ", and its half, 613.39, the wider "613,39
    // КБ".
    const auto text = [](double v) {
        return v >= 1000 ? QStringLiteral("1,20 МБ") : QStringLiteral("613,39 КБ");
    };
    chart.SetBars({ChartBar{1226.78, 0, QStringLiteral("1")}}, -1, text, {}, {});
    QFont small = chart.font();
    small.setPixelSize(11);
    const int half = QFontMetrics(small).horizontalAdvance(text(613.39));
    // The bar must start past the half's text as the chart's 11-pixel font draws it, plus 8 and 6
    // px.
    EXPECT_GE(chart.BarSlot(0).left(), 8 + half + 6);
}

TEST_F(HistoryWindow, AMonthFromBeforeTheDayRecordIsOneWholeMonthRow) {
    Recording().HistoryClick();
    Window().PrevBut()->click();
    // Every period before today's comes from Period with no days, so it is shown as one
    // whole-month row instead of a chart.
    ASSERT_EQ(Window().MonthRow()->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = Window().MonthRow()->topLevelItem(0);
    const QStringList cells{row->text(0), row->text(1), row->text(2), row->text(3), row->text(4)};
    EXPECT_EQ(cells, (QStringList{U("Ноябрь 2026"), U("10:00:00"), U("2,794 ГБ"), U("95,37 МБ"),
                                  U("300,00р.")}));
    EXPECT_TRUE(Window().MonthRow()->isVisible());
    EXPECT_TRUE(Window().MonthNote()->isVisible());
    EXPECT_FALSE(Window().Chart()->isVisible());
    EXPECT_FALSE(Window().MeasureBox()->isVisible());
    EXPECT_EQ(Window().ProjectionHow()->text(), U("Период завершён: прогноз равен его итогу."));

    // Next returns to December, which has days, so the chart replaces the row.
    Window().NextBut()->click();  // back to days
    EXPECT_TRUE(Window().Chart()->isVisible());
    EXPECT_FALSE(Window().MonthRow()->isVisible());
}

TEST_F(HistoryWindow, AnEmptyPeriodAndAnUnreadableOne) {
    int calls = 0;
    Controller([&calls](int back) -> PeriodFigures {
        ++calls;
        // Every period but today's fails to read.
        if (back > 0) throw std::runtime_error("файл истории повреждён");
        return testing::SamplePeriod({2026, 12, 1}, 31, 1, [](DayFigures&, int) {});
    }).HistoryClick();
    EXPECT_EQ(Window().MoneyValue()->text(), U("0,00р."));
    EXPECT_EQ(Window().TimeValue()->text(), U("00:00:00"));
    EXPECT_EQ(Window().ProjectionValue()->text(), U("0,00р."));
    Hover(0);
    EXPECT_TRUE(Window().DayLabel()->text().startsWith(U("Вт, 1 декабря (сегодня)")));

    // The error is shown in place of the period's name, and the sums show a dash.
    Window().PrevBut()->click();
    EXPECT_EQ(Window().PeriodLabel()->text(),
              U("Не удалось прочитать историю расходов: файл истории повреждён"));
    EXPECT_EQ(Window().MoneyValue()->text(), U("—"));
    EXPECT_TRUE(Window().NextBut()->isEnabled());  // the way back stays open
    Window().NextBut()->click();
    EXPECT_EQ(Window().MoneyValue()->text(), U("0,00р."));
    // Three requests: opening, the failed Prev, and the Next back to today.
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace kestrova
