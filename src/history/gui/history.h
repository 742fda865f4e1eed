#pragma once

#include <QDialog>

#include "base/period_figures.h"
#include "history/gui/history_texts.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace kestrova {

class DayChart;

// The spending history: one billing period's dates, time, traffic and money, its average per
// day and projected bill, and a bar chart of its days (money, time or traffic) with today
// marked and the figures of the day under the pointer; or one day by its hours, the hour now
// marked, reached by a click on the day's bar or by "Сутки". A calendar month from before the
// day-by-day record has no days: it shows as one whole-month row with a note. The window only
// shows what it is given; HistoryController pages through the periods.
class THistory : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kCaption = QT_TRANSLATE_NOOP("History", "История расходов");
    // What the chart shows, in the order of the choice box.
    enum Measure { MoneyMeasure = 0, TimeMeasure = 1, TrafficMeasure = 2 };

    explicit THistory(QWidget* parent = nullptr);

    // Shows `period` with numbers written by `format`; `canGoBack` and `canGoForward` enable
    // the paging buttons. The choice of measure and the day under the pointer stay.
    // A day's figures (with its hours) show its hours in the chart, and the paging buttons
    // page days.
    void ShowPeriod(const PeriodFigures& period, const HistoryFormat& format, bool canGoBack,
                    bool canGoForward);
    bool ShowsDay() const { return !period_.hours.empty(); }
    // In place of a period that could not be read: `message` and nothing else.
    void ShowProblem(const QString& message, bool canGoBack, bool canGoForward);
    const PeriodFigures& Period() const { return period_; }

    QPushButton* PrevBut() const { return prevBut_; }
    QPushButton* NextBut() const { return nextBut_; }
    QLabel* PeriodLabel() const { return periodLabel_; }
    QLabel* TimeValue() const { return timeValue_; }
    QLabel* InValue() const { return inValue_; }
    QLabel* OutValue() const { return outValue_; }
    QLabel* MoneyValue() const { return moneyValue_; }
    QLabel* PerDayValue() const { return perDayValue_; }
    QLabel* ProjectionValue() const { return projectionValue_; }
    QLabel* ProjectionHow() const { return projectionHow_; }
    // Lines under the totals that correct them without changing the figures (the operator's
    // count of the allowance); hidden when empty.
    void ShowAdjustment(const QString& text);
    QLabel* Adjustment() const { return adjustment_; }
    QLabel* FreeValue() const { return freeValue_; }
    QComboBox* MeasureBox() const { return measureBox_; }
    DayChart* Chart() const { return chart_; }
    QLabel* DayLabel() const { return dayLabel_; }
    QTreeWidget* MonthRow() const { return monthRow_; }
    QLabel* MonthNote() const { return monthNote_; }
    QPushButton* CloseBut() const { return closeBut_; }
    // "Сутки": checked while a day is shown by its hours.
    QPushButton* DayBut() const { return dayBut_; }

private:
    void BuildChart();
    void ShowHoveredDay(int index);

    PeriodFigures period_;
    HistoryFormat format_;

    QPushButton* prevBut_ = nullptr;
    QPushButton* nextBut_ = nullptr;
    QLabel* periodLabel_ = nullptr;
    QLabel* timeValue_ = nullptr;
    QLabel* inValue_ = nullptr;
    QLabel* outValue_ = nullptr;
    QLabel* moneyValue_ = nullptr;
    QLabel* perDayValue_ = nullptr;
    QLabel* projectionValue_ = nullptr;
    QLabel* freeLabel_ = nullptr;
    QLabel* freeValue_ = nullptr;
    QLabel* projectionHow_ = nullptr;
    QLabel* adjustment_ = nullptr;
    QComboBox* measureBox_ = nullptr;
    QLabel* measureLabel_ = nullptr;
    QGroupBox* totals_ = nullptr;
    QPushButton* dayBut_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    DayChart* chart_ = nullptr;
    QLabel* dayLabel_ = nullptr;
    QTreeWidget* monthRow_ = nullptr;
    QLabel* monthNote_ = nullptr;
    QPushButton* closeBut_ = nullptr;
};

}  // namespace kestrova
