#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace kestrova {

// One bar of the chart: one day's value, as one part or two stacked parts (received below,
// sent above).
struct ChartBar {
    double lower = 0;
    double upper = 0;
    QString label;      // under the bar: the day of the month
    bool free = false;  // a free hour (not counted against the allowance): its slot is shaded
};

// A bar chart of the days of a period, drawn with QPainter: the largest value sets the scale,
// the day holding today is marked, and the bar under the pointer is lit and announced.
class DayChart : public QWidget {
    Q_OBJECT

public:
    explicit DayChart(QWidget* parent = nullptr);

    // The bars, which of them is today (-1: none), how a value on the scale is written and
    // the names of the two parts (empty upper name: bars of one part).
    void SetBars(std::vector<ChartBar> bars, int today, std::function<QString(double)> valueText,
                 const QString& lowerName, const QString& upperName);
    // The legend's name of the marked bar ("сегодня" unless set).
    void SetMarkName(const QString& name) {
        markName_ = name;
        update();
    }
    // The legend's name of the shaded free slots, shown while a bar is free.
    void SetFreeName(const QString& name) { freeName_ = name; }
    // Shown in place of the bars while all of them are zero.
    void SetEmptyText(const QString& text) { emptyText_ = text; }

    int Hovered() const { return hovered_; }
    // The bars changed their meaning (days to hours): none is under the pointer until it moves.
    void ClearHover() { Hover(-1); }
    // The bar under `point`, -1 where there is none.
    int BarAt(const QPoint& point) const;
    // Where bar `index` stands, for the tests and the pointer.
    QRect BarSlot(int index) const;

    QSize minimumSizeHint() const override;

signals:
    // The pointer went onto bar `index`, or off the bars (-1).
    void DayHovered(int index);
    // Bar `index` was clicked.
    void DayClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect PlotArea() const;
    double Largest() const;
    void Hover(int index);

    std::vector<ChartBar> bars_;
    int today_ = -1;
    int hovered_ = -1;
    std::function<QString(double)> valueText_;
    QString lowerName_, upperName_, emptyText_;
    QString markName_;  // set by the window in its language
    QString freeName_;
};

}  // namespace kestrova
