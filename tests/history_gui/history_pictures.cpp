#include "history_gui/history_pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>

#include "base/program_flags.h"
#include "history/gui/day_chart.h"
#include "history/gui/history.h"
#include "history/gui/history_controller.h"
#include "history_gui/sample_periods.h"

namespace kestrova::testing {

namespace {

void Hover(DayChart& chart, int bar) {
    const QPoint at = chart.BarSlot(bar).center();
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
}

}  // namespace

bool SaveHistoryPictures(const std::function<bool(QWidget& window, const char* name)>& save) {
    // What the source gives: a period chosen by the picture being taken.
    PeriodFigures shown;
    ProgramFlags flags;
    HistoryCommands commands;
    // A day by its hours: chosen by the picture as well.
    PeriodFigures shownDay;
    HistoryController history(
        commands, flags, ',', "\u00a0", [&shown](int) { return shown; },
        [&shownDay](const CalendarDay&) { return shownDay; });
    history.HistoryClick();
    THistory& window = *history.Window();
    bool ok = true;
    auto picture = [&](const char* name) {
        QApplication::processEvents();
        ok = save(window, name) && ok;
    };

    shown = SamplePeriod({2026, 12, 1}, 31, 1, [](DayFigures&, int) {});
    history.HistoryClick();
    picture("history-empty.png");

    shown = SamplePeriod({2026, 12, 1}, 31, 1, BusyDay);
    history.HistoryClick();
    Hover(*window.Chart(), 0);
    picture("history-one-day.png");

    // Halfway through, by traffic: the scale's top is megabytes, its half the wider kilobytes;
    // the pointer over a day still to come.
    shown = SamplePeriod({2026, 12, 1}, 31, 13, [](DayFigures& day, int number) {
        day.bytesIn = 600'000ULL + 45'000ULL * static_cast<unsigned>(number);
        day.bytesOut = 60'000ULL + 3'000ULL * static_cast<unsigned>(number);
        day.seconds = 600 + 10 * number;
        day.money = 0.5 * number;
    });
    history.HistoryClick();
    window.MeasureBox()->setCurrentIndex(THistory::TrafficMeasure);
    Hover(*window.Chart(), 20);
    picture("history-future-day.png");
    window.MeasureBox()->setCurrentIndex(THistory::MoneyMeasure);

    shown = SamplePeriod({2026, 12, 1}, 31, 31, BusyDay);
    shown.days[17].money = 180.25;  // a costly day sets the scale
    shown.money += 180.25 - 12.5 * 3 - 0.37 * 18;
    shown.moneyPerDay = shown.money / 31;
    shown.projectedMoney = shown.money;
    history.HistoryClick();
    Hover(*window.Chart(), 17);
    picture("history-full.png");
    window.MeasureBox()->setCurrentIndex(THistory::TrafficMeasure);
    picture("history-traffic.png");
    window.MeasureBox()->setCurrentIndex(THistory::TimeMeasure);
    picture("history-time.png");
    window.MeasureBox()->setCurrentIndex(THistory::MoneyMeasure);
    // As small as the user can make it: nothing may be cut off.
    const QSize size = window.size();
    window.resize(window.minimumSizeHint());
    picture("history-smallest.png");
    window.resize(size);
    // The operator's figure under the totals, in the budget's words.
    history.SetAdjustments([](const PeriodFigures&) {
        return (QCoreApplication::translate("Budget",
                                            "Поправка по данным оператора: %1 МБ (оператор "
                                            "насчитал %2 МБ, счётчик — %3 МБ)")
                    .arg(QStringLiteral("+100,00"), QStringLiteral("500,00"),
                         QStringLiteral("400,00")) +
                QStringLiteral("\n") +
                QCoreApplication::translate("Budget", "Перенесено из прошлого периода: %1")
                    .arg(QCoreApplication::translate("Budget", "%1 МБ").arg(200)))
            .toStdString();
    });
    history.HistoryClick();
    picture("history-adjustment.png");
    history.SetAdjustments({});

    shown = PeriodFigures{};
    shown.first = {2026, 9, 1};
    shown.last = {2026, 9, 30};
    shown.daysInPeriod = shown.elapsedDays = 30;
    shown.seconds = 151'234;
    shown.bytesIn = 5'123'456'789ULL;
    shown.bytesOut = 312'345'678ULL;
    shown.money = 2520.4;
    shown.moneyPerDay = shown.money / 30;
    shown.projectedMoney = shown.money;
    history.HistoryClick();
    picture("history-month.png");

    // A period the program did not run in, as paging back meets it.
    shown = SamplePeriod({2026, 11, 1}, 30, 0, [](DayFigures&, int) {});
    shown.recorded = false;
    history.HistoryClick();
    picture("history-nothing-recorded.png");

    // Days by their hours, opened by a click on a day's bar: traffic in three hours (the
    // pointer over one), a day with nothing, and today with the hour now marked.
    shown = SamplePeriod({2026, 12, 1}, 31, 13, BusyDay);
    const auto openDay = [&](int bar) {
        history.HistoryClick();
        DayChart& chart = *window.Chart();
        const QPoint at = chart.BarSlot(bar).center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, chart.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &release);
    };
    shownDay = SampleDay({2026, 12, 12}, std::nullopt, ThreeHours);
    openDay(11);
    Hover(*window.Chart(), 13);
    picture("history-day-hours.png");
    shownDay = SampleDay({2026, 12, 5}, std::nullopt, [](HourFigures&, int) {});
    openDay(4);
    picture("history-day-empty.png");
    shownDay = SampleDay({2026, 12, 13}, 14, [](HourFigures& hour, int number) {
        ThreeHours(hour, number == 14 ? 8 : number);  // 20 minutes so far in the hour now
    });
    openDay(12);
    Hover(*window.Chart(), 14);
    picture("history-day-today.png");

    // Free traffic apart: a period's totals and a day's free hours shaded (the pointer over one).
    shown = WithFreeTraffic(SamplePeriod({2026, 12, 1}, 31, 13, BusyDay));
    history.HistoryClick();
    Hover(*window.Chart(), 5);
    picture("history-free.png");
    shownDay = WithFreeNight(SampleDay({2026, 12, 12}, std::nullopt, ThreeHours));
    openDay(11);
    Hover(*window.Chart(), 8);
    picture("history-day-free.png");
    return ok;
}

}  // namespace kestrova::testing
