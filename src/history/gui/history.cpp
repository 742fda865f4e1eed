/*
 * Builds the history dialog and fills it from the figures it is handed. The constructor lays out
 * the paging header, a grid of totals, a stacked widget and a close button. The stacked widget
 * holds the chart page at index 0 and the whole-month page at index 1. It connects the measure box
 * to BuildChart and chart hovering to ShowHoveredDay. ShowPeriod stores the figures and format,
 * then relabels the window for one of three views: a day by its hours, a period by its days, or a
 * month without days. It fills the totals and then rebuilds the chart and the hovered line from
 * the stored period_. ShowProblem clears all of these.
 */
#include "history/gui/history.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "history/gui/day_chart.h"
#include "meter/value_format.h"

namespace kestrova {

namespace {

// The formatting helpers return UTF-8 std::string; fromStdString reads it as UTF-8.
QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Names the widget and hands it back, so creating, naming and storing a widget fit in one
// expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A figure's label whose text can be selected and copied with the mouse.
QLabel* Value(QWidget* parent, const char* name) {
    auto* label = Named(new QLabel(parent), name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

std::uint32_t Seconds(double seconds) {
    return static_cast<std::uint32_t>(std::clamp(seconds + 0.5, 0.0, 4294967295.0));
}

// Rounds to the nearest byte and clamps negatives to 0.
std::uint64_t Bytes(double bytes) {
    return static_cast<std::uint64_t>(std::max(0.0, bytes + 0.5));
}

}  // namespace

// Qt::Window makes the dialog a top-level window; being non-modal, it leaves the rest of the
// program usable while open.
THistory::THistory(QWidget* parent) : QDialog(parent, Qt::Window) {
    setObjectName(QStringLiteral("History"));
    setWindowTitle(QCoreApplication::translate("History", kCaption));
    setModal(false);

    auto* outer = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    prevBut_ = Named(new QPushButton(QCoreApplication::translate("History", "◀ Предыдущий"), this),
                     "PrevBut");
    nextBut_ = Named(new QPushButton(QCoreApplication::translate("History", "Следующий ▶"), this),
                     "NextBut");
    // Alt+Left and Alt+Right page as a browser goes back and forward.
    prevBut_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    nextBut_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    prevBut_->setToolTip(QCoreApplication::translate("History", "Предыдущий период (Alt+←)"));
    nextBut_->setToolTip(QCoreApplication::translate("History", "Следующий период (Alt+→)"));
    periodLabel_ = Named(new QLabel(this), "PeriodLabel");
    periodLabel_->setAlignment(Qt::AlignCenter);
    QFont bold = periodLabel_->font();
    bold.setBold(true);
    periodLabel_->setFont(bold);
    header->addWidget(prevBut_);
    header->addWidget(periodLabel_, 1);
    header->addWidget(nextBut_);
    outer->addLayout(header);

    auto* totals = Named(
        new QGroupBox(QCoreApplication::translate("History", "Итоги периода"), this), "TotalsBox");
    totals_ = totals;
    auto* grid = new QGridLayout(totals);
    timeValue_ = Value(totals, "TimeValue");
    inValue_ = Value(totals, "InValue");
    outValue_ = Value(totals, "OutValue");
    moneyValue_ = Value(totals, "MoneyValue");
    perDayValue_ = Value(totals, "PerDayValue");
    projectionValue_ = Value(totals, "ProjectionValue");
    // The order matters: cell i goes to row i / 2, label at column (i % 2) * 2 and value beside
    // it. So i = 3 ("per day") lands in row 1, columns 2 and 3, next to incoming traffic. The
    // resulting pairs are time and money, in and per day, out and projection. QT_TRANSLATE_NOOP
    // only marks the texts; the loop below translates them.
    const std::pair<const char*, QLabel*> cells[] = {
        {QT_TRANSLATE_NOOP("History", "Время:"), timeValue_},
        {QT_TRANSLATE_NOOP("History", "Стоимость:"), moneyValue_},
        {QT_TRANSLATE_NOOP("History", "Принято:"), inValue_},
        {QT_TRANSLATE_NOOP("History", "В среднем за день:"), perDayValue_},
        {QT_TRANSLATE_NOOP("History", "Отправлено:"), outValue_},
        {QT_TRANSLATE_NOOP("History", "Прогноз на период:"), projectionValue_},
    };
    // 6 is the number of entries in cells.
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2, column = (i % 2) * 2;
        grid->addWidget(new QLabel(QCoreApplication::translate("History", cells[i].first), totals),
                        row, column);
        grid->addWidget(cells[i].second, row, column + 1);
    }
    // The two value columns take the spare width; the label columns keep their natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    projectionHow_ = Named(new QLabel(totals), "ProjectionHow");
    projectionHow_->setWordWrap(true);
    projectionHow_->setStyleSheet(QStringLiteral("color: #4a5a6e;"));
    // The traffic of the free hours, apart from what counts against the allowance.
    freeLabel_ = Named(
        new QLabel(QCoreApplication::translate("History", "В т. ч. в бесплатные часы:"), totals),
        "FreeLabel");
    freeValue_ = Value(totals, "FreeValue");
    // Rows 3 to 5 go below the three pairs: the free-hours value spans columns 1..3, while the
    // projection note and the adjustment span all four columns.
    grid->addWidget(freeLabel_, 3, 0);
    grid->addWidget(freeValue_, 3, 1, 1, 3);
    grid->addWidget(projectionHow_, 4, 0, 1, 4);
    adjustment_ = Named(new QLabel(totals), "Adjustment");
    // Plain text, so markup in an adjustment text shows as written rather than being rendered.
    adjustment_->setTextFormat(Qt::PlainText);
    adjustment_->setWordWrap(true);
    adjustment_->hide();
    grid->addWidget(adjustment_, 5, 0, 1, 4);
    outer->addWidget(totals);

    // The days' page: the choice of measure, the chart and the day under the pointer.
    pages_ = new QStackedWidget(this);
    auto* chartPage = new QWidget(pages_);
    auto* chartLayout = new QVBoxLayout(chartPage);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* choice = new QHBoxLayout;
    measureLabel_ =
        new QLabel(QCoreApplication::translate("History", "Показывать по дням:"), chartPage);
    measureBox_ = Named(new QComboBox(chartPage), "MeasureBox");
    // The item order must match the Measure values, because BuildChart compares currentIndex with
    // them.
    measureBox_->addItems({QCoreApplication::translate("History", "Стоимость"),
                           QCoreApplication::translate("History", "Время"),
                           QCoreApplication::translate("History", "Трафик")});
    measureLabel_->setBuddy(measureBox_);
    choice->addWidget(measureLabel_);
    choice->addWidget(measureBox_);
    choice->addStretch(1);
    dayBut_ = Named(new QPushButton(QCoreApplication::translate("History", "Сутки"), chartPage),
                    "DayBut");
    // Its checked state and enabling are set by ShowPeriod; DayBut() gives callers the button.
    dayBut_->setCheckable(true);
    dayBut_->setToolTip(QCoreApplication::translate(
        "History", "Показать день по часам (или щёлкните по столбцу дня)"));
    choice->addWidget(dayBut_);
    chartLayout->addLayout(choice);
    chart_ = Named(new DayChart(chartPage), "Chart");
    // The free-hours legend name is set once; the empty text here is replaced by ShowPeriod for
    // each view.
    chart_->SetFreeName(QCoreApplication::translate("History", "бесплатные часы"));
    chart_->SetEmptyText(
        QCoreApplication::translate("History", "За этот период ничего не насчитано"));
    dayLabel_ = Named(new QLabel(chartPage), "DayLabel");
    dayLabel_->setWordWrap(true);
    chartLayout->addWidget(chart_, 1);
    chartLayout->addWidget(dayLabel_);
    pages_->addWidget(chartPage);

    // A month without days: its one row and the note.
    auto* monthPage = new QWidget(pages_);
    auto* monthLayout = new QVBoxLayout(monthPage);
    monthLayout->setContentsMargins(0, 0, 0, 0);
    monthRow_ = Named(new QTreeWidget(monthPage), "MonthRow");
    monthRow_->setRootIsDecorated(false);
    monthRow_->setHeaderLabels({QCoreApplication::translate("History", "Месяц"),
                                QCoreApplication::translate("History", "Время"),
                                QCoreApplication::translate("History", "Принято"),
                                QCoreApplication::translate("History", "Отправлено"),
                                QCoreApplication::translate("History", "Стоимость")});
    monthRow_->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Fixed to the header plus two text lines and 8 pixels, room for the one row the month page
    // shows.
    monthRow_->setFixedHeight(monthRow_->header()->sizeHint().height() +
                              2 * monthRow_->fontMetrics().height() + 8);
    monthNote_ =
        Named(new QLabel(QCoreApplication::translate(
                             "History",
                             "По дням этот месяц не записан: в нём Kestrova ещё не вела "
                             "учёт по дням. Здесь его итог целиком, из статистики месяца."),
                         monthPage),
              "MonthNote");
    monthNote_->setWordWrap(true);
    monthLayout->addWidget(monthRow_);
    monthLayout->addWidget(monthNote_);
    monthLayout->addStretch(1);
    // The month page must stay second: ShowPeriod and ShowProblem select pages by index.
    pages_->addWidget(monthPage);
    outer->addWidget(pages_, 1);

    auto* bottom = new QHBoxLayout;
    closeBut_ =
        Named(new QPushButton(QCoreApplication::translate("History", "Закрыть"), this), "CloseBut");
    bottom->addStretch(1);
    bottom->addWidget(closeBut_);
    outer->addLayout(bottom);

    connect(closeBut_, &QPushButton::clicked, this, &QWidget::close);
    // Both rebuild from the stored period_ and format_, so changing the measure needs no new
    // figures.
    connect(measureBox_, &QComboBox::currentIndexChanged, this, [this] { BuildChart(); });
    connect(chart_, &DayChart::DayHovered, this, [this](int index) { ShowHoveredDay(index); });
    resize(720, 580);
}

void THistory::ShowPeriod(const PeriodFigures& period, const HistoryFormat& format, bool canGoBack,
                          bool canGoForward) {
    // Compared before period_ is replaced. Switching between hours and days changes what a bar
    // index means, so the hover is dropped. Paging within the same kind keeps it, and the
    // ShowHoveredDay call at the end shows the same index in the new figures.
    if (period.hours.empty() != period_.hours.empty()) chart_->ClearHover();
    period_ = period;
    format_ = format;
    prevBut_->setEnabled(canGoBack);
    nextBut_->setEnabled(canGoForward);
    // Hours decide the hourly view; days present without hours give the daily view; neither gives
    // the month page.
    const bool byDay = !period.days.empty();
    const bool byHour = !period.hours.empty();
    periodLabel_->setText(
        Text(byHour  ? WeekdayAndDayText(period.first) + " " + std::to_string(period.first.year)
             : byDay ? PeriodText(period)
                     : MonthsText(period)));
    measureLabel_->setText(byHour ? QCoreApplication::translate("History", "Показывать по часам:")
                                  : QCoreApplication::translate("History", "Показывать по дням:"));
    prevBut_->setText(byHour ? QCoreApplication::translate("History", "◀ Предыдущий день")
                             : QCoreApplication::translate("History", "◀ Предыдущий"));
    nextBut_->setText(byHour ? QCoreApplication::translate("History", "Следующий день ▶")
                             : QCoreApplication::translate("History", "Следующий ▶"));
    totals_->setTitle(byHour ? QCoreApplication::translate("History", "Итоги дня")
                             : QCoreApplication::translate("History", "Итоги периода"));
    dayBut_->setText(byHour ? QCoreApplication::translate("History", "Весь период")
                            : QCoreApplication::translate("History", "Сутки"));
    // Checked exactly in the hourly view, and enabled only when there are days.
    dayBut_->setChecked(byHour);
    dayBut_->setEnabled(byDay);
    chart_->SetMarkName(
        byHour ? QCoreApplication::translate("History", "сейчас", "the legend of the hour now")
               : QCoreApplication::translate("History", "сегодня", "the legend of today's bar"));
    chart_->SetEmptyText(
        byHour ? QCoreApplication::translate("History", "За этот день ничего не насчитано")
               : QCoreApplication::translate("History", "За этот период ничего не насчитано"));
    timeValue_->setText(Text(
        FormatDuration(static_cast<std::uint32_t>(std::max<std::int64_t>(0, period.seconds)))));
    inValue_->setText(Text(FormatSize(period.bytesIn, format.decimal)));
    outValue_->setText(Text(FormatSize(period.bytesOut, format.decimal)));
    freeValue_->setText(QCoreApplication::translate("History", "%1, в счёт трафика по тарифу — %2")
                            .arg(Text(FormatSize(period.freeBytes, format.decimal)),
                                 Text(FormatSize(period.CountedBytes(), format.decimal))));
    // The free-hours line shows only when some traffic fell in free hours.
    freeLabel_->setVisible(period.freeBytes > 0);
    freeValue_->setVisible(period.freeBytes > 0);
    moneyValue_->setText(Text(MoneyText(period.money, format)));
    // A per-day average and a projection have no meaning for a single day, so both show a dash.
    perDayValue_->setText(byHour ? QStringLiteral("—")
                                 : Text(MoneyText(period.moneyPerDay, format)));
    projectionValue_->setText(byHour ? QStringLiteral("—")
                                     : Text(MoneyText(period.projectedMoney, format)));
    projectionHow_->setText(
        byHour ? (period.recorded
                      ? QCoreApplication::translate("History",
                                                    "Сутки по часам: часы в сумме дают итог дня.")
                      : QCoreApplication::translate("History", "За этот день ничего не записано."))
               : Text(ProjectionText(period, format)));

    measureBox_->setEnabled(byDay);
    pages_->setCurrentIndex(byDay ? 0 : 1);
    // Cleared first, so the month table never holds more than one row. The row copies the texts
    // already set in the totals labels above, so it must come after them.
    monthRow_->clear();
    if (!byDay) {
        auto* row = new QTreeWidgetItem(monthRow_);
        row->setText(0, Text(MonthsText(period)));
        row->setText(1, timeValue_->text());
        row->setText(2, inValue_->text());
        row->setText(3, outValue_->text());
        row->setText(4, moneyValue_->text());
    }
    // BuildChart reads period_ and format_, so it must come after they are stored. SetBars inside
    // it may reset the hover to -1 when there are fewer bars, and ShowHoveredDay then writes the
    // line for whatever hover remains.
    BuildChart();
    ShowHoveredDay(chart_->Hovered());
}

void THistory::ShowAdjustment(const QString& text) {
    adjustment_->setText(text);
    adjustment_->setVisible(!text.isEmpty());
}

void THistory::ShowProblem(const QString& message, bool canGoBack, bool canGoForward) {
    // An empty period makes BuildChart produce no bars, so the chart shows its empty text on page
    // 0.
    period_ = PeriodFigures{};
    prevBut_->setEnabled(canGoBack);
    nextBut_->setEnabled(canGoForward);
    periodLabel_->setText(message);
    for (QLabel* value :
         {timeValue_, inValue_, outValue_, moneyValue_, perDayValue_, projectionValue_})
        value->setText(QStringLiteral("—"));
    projectionHow_->clear();
    ShowAdjustment({});
    freeLabel_->hide();
    freeValue_->hide();
    measureBox_->setEnabled(false);
    pages_->setCurrentIndex(0);
    // With no bars, SetBars drops any hover and so sets the hint text through ShowHoveredDay;
    // clearing the day label afterwards leaves it empty.
    BuildChart();
    dayLabel_->clear();
}

void THistory::BuildChart() {
    const int measure = measureBox_->currentIndex();
    std::vector<ChartBar> bars;
    int today = -1;
    // Hours take the chart whenever present. A bar counts as free only where freeHours has a true
    // entry for it, so hours past freeHours' end are never free.
    if (!period_.hours.empty()) {
        for (std::size_t h = 0; h < period_.hours.size(); ++h) {
            const HourFigures& hour = period_.hours[h];
            ChartBar bar;
            bar.label = QString::number(h);
            bar.free = h < period_.freeHours.size() && period_.freeHours[h];
            if (measure == TimeMeasure) {
                bar.lower = static_cast<double>(hour.seconds);
            } else if (measure == TrafficMeasure) {
                bar.lower = static_cast<double>(hour.bytesIn);
                bar.upper = static_cast<double>(hour.bytesOut);
            } else {
                bar.lower = hour.money;
            }
            bars.push_back(bar);
        }
        // hourNow, when set, is used directly as the marked bar's index.
        if (period_.hourNow) today = *period_.hourNow;
    }
    // Days are iterated only when there are no hours (otherwise an empty temporary), so the chart
    // never mixes hours and days. Today's index is the bar count before the push, which is that
    // day's position.
    for (const DayFigures& day : period_.hours.empty() ? period_.days : std::vector<DayFigures>{}) {
        ChartBar bar;
        bar.label = QString::number(day.date.day);
        if (measure == TimeMeasure) {
            bar.lower = static_cast<double>(day.seconds);
        } else if (measure == TrafficMeasure) {
            bar.lower = static_cast<double>(day.bytesIn);
            bar.upper = static_cast<double>(day.bytesOut);
        } else {
            bar.lower = day.money;
        }
        if (period_.today && day.date == *period_.today) today = static_cast<int>(bars.size());
        bars.push_back(bar);
    }
    // The lambdas hold their own copy of the format, so the chart's scale texts keep the format of
    // this build.
    const HistoryFormat format = format_;
    std::function<QString(double)> valueText;
    // Scale values are doubles at fractions of the largest bar. Seconds and Bytes round them
    // before formatting: half of 125 seconds is 62.5, written as 63 seconds.
    if (measure == TimeMeasure)
        valueText = [](double v) { return Text(FormatDuration(Seconds(v))); };
    else if (measure == TrafficMeasure)
        valueText = [format](double v) { return Text(FormatSize(Bytes(v), format.decimal)); };
    else
        valueText = [format](double v) { return Text(MoneyText(v, format)); };
    // Only traffic has two parts; the empty names for the other measures make one-part bars and
    // leave their legend entries out.
    const bool traffic = measure == TrafficMeasure;
    chart_->SetBars(std::move(bars), today, std::move(valueText),
                    traffic ? QCoreApplication::translate("History", "принято") : QString(),
                    traffic ? QCoreApplication::translate("History", "отправлено") : QString());
}

void THistory::ShowHoveredDay(int index) {
    if (!period_.hours.empty()) {
        // The index is checked against the list that built the bars, so -1 or a stale index shows
        // the hint instead of indexing out of range.
        if (index < 0 || index >= static_cast<int>(period_.hours.size())) {
            dayLabel_->setText(QCoreApplication::translate(
                "History", "Наведите указатель на столбец, чтобы увидеть цифры часа."));
            return;
        }
        const auto hour = static_cast<std::size_t>(index);
        dayLabel_->setText(
            Text(HourFiguresText(index, period_.hours[hour], period_.hourNow, format_,
                                 hour < period_.freeHours.size() && period_.freeHours[hour])));
        return;
    }
    if (index < 0 || index >= static_cast<int>(period_.days.size())) {
        dayLabel_->setText(QCoreApplication::translate(
            "History", "Наведите указатель на столбец, чтобы увидеть цифры дня."));
        return;
    }
    // The index is valid here, and with no hours the bars were built one per day in order.
    const DayFigures& day = period_.days[static_cast<std::size_t>(index)];
    dayLabel_->setText(Text(DayFiguresText(day, period_.today, format_)));
}

}  // namespace kestrova
