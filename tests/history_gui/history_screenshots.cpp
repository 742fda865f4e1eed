// Pictures of the history window with sample figures, for a person to look at:
//   kestrova_history_screenshots <folder>
// writes history-empty.png (a period just begun, nothing spent), history-one-day.png (the first
// day of a period), history-full.png (a whole 31-day period, the pointer over one day),
// history-traffic.png and history-time.png (the same by traffic and by time) and
// history-month.png (a month from before the day-by-day record, one whole-month row).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <cstdio>

#include "base/program_flags.h"
#include "gui/look.h"
#include "history/gui/day_chart.h"
#include "history/gui/history.h"
#include "history/gui/history_controller.h"
#include "history_gui/sample_periods.h"

namespace {

using namespace kestrova;

bool Save(QWidget& window, const QDir& folder, const char* name) {
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void Hover(DayChart& chart, int bar) {
    const QPoint at = chart.BarSlot(bar).center();
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplyLook(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir folder;
    if (!folder.mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out));
        return 1;
    }
    folder.setPath(out);

    // What the source gives: a period chosen by the picture being taken.
    PeriodFigures shown;
    ProgramFlags flags;
    THistory window;
    HistoryController history(window, flags, ',', "\u00a0", [&shown](int) { return shown; });
    bool ok = true;

    shown = testing::SamplePeriod({2026, 12, 1}, 31, 1, [](DayFigures&, int) {});
    history.HistoryClick();
    ok = Save(window, folder, "history-empty.png") && ok;

    shown = testing::SamplePeriod({2026, 12, 1}, 31, 1, testing::BusyDay);
    history.HistoryClick();
    Hover(*window.Chart(), 0);
    ok = Save(window, folder, "history-one-day.png") && ok;

    shown = testing::SamplePeriod({2026, 12, 1}, 31, 31, testing::BusyDay);
    shown.days[17].money = 180.25;  // a costly day sets the scale
    shown.money += 180.25 - 12.5 * 3 - 0.37 * 18;
    shown.moneyPerDay = shown.money / 31;
    shown.projectedMoney = shown.money;
    history.HistoryClick();
    Hover(*window.Chart(), 17);
    ok = Save(window, folder, "history-full.png") && ok;
    window.MeasureBox()->setCurrentIndex(THistory::TrafficMeasure);
    ok = Save(window, folder, "history-traffic.png") && ok;
    window.MeasureBox()->setCurrentIndex(THistory::TimeMeasure);
    ok = Save(window, folder, "history-time.png") && ok;
    window.MeasureBox()->setCurrentIndex(THistory::MoneyMeasure);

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
    ok = Save(window, folder, "history-month.png") && ok;
    return ok ? 0 : 1;
}
