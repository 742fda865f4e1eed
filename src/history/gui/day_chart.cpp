/*
 * Draws a chart of stacked two-part bars with QPainter and tracks which bar the pointer is over.
 * SetBars stores the bars, the formatter for scale values and the legend names, then repaints.
 * Every geometry query goes through PlotArea, which leaves room for the legend row, the day row
 * and, when there is a scale, its widest text. BarSlot splits the plot's width evenly among the
 * bars. Mouse events map a point to a bar through BarAt, and Hover keeps hovered_ and emits
 * DayHovered only when it changes. paintEvent draws the legend, the scale, the bars, the day
 * labels, the baseline and, when every bar is zero, the empty text, in that order.
 */
#include "history/gui/day_chart.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace kestrova {

namespace {

// Height of the legend row above the plot, and of each legend entry's text box.
constexpr int kLegendHeight = 22;
// Room under the plot for the day labels; BarSlot extends each slot down by it, so pointing at or
// clicking a label counts as its bar.
constexpr int kDayRowHeight = 20;
constexpr int kMargin = 8;
// PlotArea measures the scale with this size and paintEvent draws the legend, scale and labels
// with it, so measured and drawn widths agree.
constexpr int kScaleFontPixels = 11;
constexpr int kScaleGap = 6;  // between the scale's texts and the bars

const QColor kFrame(0xc2, 0xcc, 0xd9);
const QColor kGrid(0xe1, 0xe7, 0xef);
const QColor kText(0x1b, 0x2a, 0x3c);
const QColor kLower(0x3a, 0x78, 0xc2);
const QColor kUpper(0x8d, 0xb9, 0xea);
const QColor kTodayLower(0xe0, 0x8a, 0x1e);
const QColor kTodayUpper(0xf2, 0xc0, 0x7a);
const QColor kFree(0xd8, 0xf0, 0xd2);

QFont SmallFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(kScaleFontPixels);
    return font;
}

// A coloured square and its name, right to left from `right`; returns the new right edge.
int LegendEntry(QPainter& p, int right, int y, const QColor& colour, const QString& name) {
    // Traced: with right = 400 and a name 50 wide, the text spans 350..400 and the square
    // 336..346, and 324 is returned, leaving a 12-pixel gap before the next entry.
    const int width = p.fontMetrics().horizontalAdvance(name);
    p.setPen(kText);
    p.drawText(QRect(right - width, y, width, kLegendHeight), Qt::AlignVCenter, name);
    p.fillRect(QRect(right - width - 14, y + kLegendHeight / 2 - 5, 10, 10), colour);
    return right - width - 26;
}

}  // namespace

DayChart::DayChart(QWidget* parent) : QWidget(parent) {
    // Without tracking, mouseMoveEvent fires only while a button is held, and hover would not
    // follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize DayChart::minimumSizeHint() const {
    return {420, 180};
}

void DayChart::SetBars(std::vector<ChartBar> bars, int today,
                       std::function<QString(double)> valueText, const QString& lowerName,
                       const QString& upperName) {
    bars_ = std::move(bars);
    today_ = today;
    valueText_ = std::move(valueText);
    lowerName_ = lowerName;
    upperName_ = upperName;
    // Keeps hovered_ either -1 or a valid index after the bars shrink; Hover(-1) also emits
    // DayHovered(-1).
    if (hovered_ >= static_cast<int>(bars_.size())) Hover(-1);
    update();
}

// The tallest stacked total. It starts at 0, so it stays 0 with no bars or all-zero bars, and that
// 0 turns off the scale and bar heights and brings up the empty text.
double DayChart::Largest() const {
    double largest = 0;
    for (const ChartBar& bar : bars_) largest = std::max(largest, bar.lower + bar.upper);
    return largest;
}

QRect DayChart::PlotArea() const {
    const double largest = Largest();
    int scaleWidth = 0;
    if (largest > 0 && valueText_) {
        // The wider of the scale's two texts; its bounding box, which takes in what a glyph
        // draws beyond its advance.
        const QFontMetrics metrics(SmallFont(font()), this);
        // The same two values, full and half, that paintEvent writes on the scale.
        for (const double fraction : {1.0, 0.5})
            scaleWidth =
                std::max(scaleWidth, metrics.boundingRect(valueText_(largest * fraction)).width());
        scaleWidth += kScaleGap + 2;
    }
    // Width and height never drop below 1, so a tiny widget still yields a non-empty plot.
    return QRect(kMargin + scaleWidth, kMargin + kLegendHeight,
                 std::max(1, width() - 2 * kMargin - scaleWidth),
                 std::max(1, height() - 2 * kMargin - kLegendHeight - kDayRowHeight));
}

// Integer split that tiles the plot with no gaps: for a plot 300 wide from x = 10 with 7 bars,
// slot 0 spans 10..52 and slot 1 spans 52..95, widths differing by at most one.
QRect DayChart::BarSlot(int index) const {
    const QRect plot = PlotArea();
    // With no bars n is 1, avoiding a division by zero.
    const int n = std::max<int>(1, static_cast<int>(bars_.size()));
    const int left = plot.left() + plot.width() * index / n;
    const int right = plot.left() + plot.width() * (index + 1) / n;
    return QRect(left, plot.top(), right - left, plot.height() + kDayRowHeight);
}

int DayChart::BarAt(const QPoint& point) const {
    // Slots do not overlap, so at most one contains the point. Each BarSlot call recomputes
    // PlotArea, including its font measuring.
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i)
        if (BarSlot(i).contains(point)) return i;
    return -1;
}

void DayChart::Hover(int index) {
    // A move within the same bar neither repaints nor emits again.
    if (index == hovered_) return;
    hovered_ = index;
    update();
    emit DayHovered(index);
}

void DayChart::mouseMoveEvent(QMouseEvent* event) {
    Hover(BarAt(event->position().toPoint()));
}

void DayChart::leaveEvent(QEvent*) {
    Hover(-1);
}

void DayChart::mouseReleaseEvent(QMouseEvent* event) {
    // A click counts on release, with the left button only, and only over a bar.
    if (event->button() != Qt::LeftButton) return;
    const int index = BarAt(event->position().toPoint());
    if (index >= 0) emit DayClicked(index);
}

void DayChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect(), Qt::white);
    p.setPen(kFrame);
    // Shrinking by one keeps the frame's right and bottom lines inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect plot = PlotArea();
    const double largest = Largest();
    p.setFont(SmallFont(font()));
    const QFontMetrics metrics = p.fontMetrics();

    // The legend, right to left.
    int right = width() - kMargin;
    // Each entry moves the right edge leftward, so the order here is right to left: the mark,
    // upper, lower, and leftmost the free entry, shown only when a bar is free.
    if (today_ >= 0) right = LegendEntry(p, right, kMargin, kTodayLower, markName_);
    if (!upperName_.isEmpty()) right = LegendEntry(p, right, kMargin, kUpper, upperName_);
    if (!lowerName_.isEmpty()) right = LegendEntry(p, right, kMargin, kLower, lowerName_);
    if (!freeName_.isEmpty() &&
        std::any_of(bars_.begin(), bars_.end(), [](const ChartBar& bar) { return bar.free; }))
        LegendEntry(p, right, kMargin, kFree.darker(115), freeName_);

    // The scale: the largest value and its half.
    if (largest > 0 && valueText_) {
        for (const double fraction : {1.0, 0.5}) {
            // Traced: a plot 200 high with bottom 229 puts the full value's line at y = 29 and the
            // half's at 129.
            const int y = plot.bottom() - static_cast<int>(plot.height() * fraction);
            p.setPen(kGrid);
            p.drawLine(plot.left(), y, plot.right(), y);
            p.setPen(kText);
            // Never clipped: a text wider than it was measured runs into the margin.
            p.drawText(QRect(kMargin, y - 8, plot.left() - kMargin - kScaleGap, 16),
                       Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                       valueText_(largest * fraction));
        }
    }

    // Every day number when they fit, else every other one (and today's).
    int widest = 0;
    for (const ChartBar& bar : bars_)
        widest = std::max(widest, metrics.horizontalAdvance(bar.label));
    const int n = static_cast<int>(bars_.size());
    // For a plot 300 wide with 31 bars, each slot gets 9 pixels; a widest label of 14 needs 16, so
    // only even indexes and today are labelled.
    const bool everyDay = n == 0 || plot.width() / n >= widest + 2;

    for (int i = 0; i < n; ++i) {
        const ChartBar& bar = bars_[i];
        const QRect slot = BarSlot(i);
        // The bar is 70% of its slot, at least 2 pixels, centred in it.
        const int barWidth = std::max(2, slot.width() * 7 / 10);
        const int x = slot.left() + (slot.width() - barWidth) / 2;
        const bool today = i == today_;
        const bool hovered = i == hovered_;
        // Free shading is drawn first, then the hover highlight over it, then the bar on top.
        if (bar.free)
            p.fillRect(QRect(slot.left(), plot.top(), slot.width(), plot.height()), kFree);
        if (hovered) p.fillRect(QRect(slot.left(), plot.top(), slot.width(), plot.height()), kGrid);
        if (largest > 0) {
            // Both heights are rounded from the baseline, and the upper part is their difference,
            // so the parts meet exactly. With plot 200, largest 10, lower 3 and upper 4: 60 and
            // 140 pixels, the upper part 80.
            const int lowerHeight = static_cast<int>(plot.height() * bar.lower / largest + 0.5);
            const int totalHeight =
                static_cast<int>(plot.height() * (bar.lower + bar.upper) / largest + 0.5);
            // Bars start one row below the plot's bottom, on the baseline drawn after the loop.
            const int base = plot.bottom() + 1;
            // The bar under the pointer darkens and keeps today's colour.
            const int darker = hovered ? 150 : 100;
            p.fillRect(QRect(x, base - lowerHeight, barWidth, lowerHeight),
                       (today ? kTodayLower : kLower).darker(darker));
            p.fillRect(QRect(x, base - totalHeight, barWidth, totalHeight - lowerHeight),
                       (today ? kTodayUpper : kUpper).darker(darker));
        }
        if (everyDay || i % 2 == 0 || today) {
            QFont font = p.font();
            font.setBold(today);
            p.setFont(font);
            p.setPen(today ? kTodayLower : kText);
            // The label box reaches 4 pixels past each side of the slot, giving a narrow slot's
            // centred label more room.
            p.drawText(
                QRect(slot.left() - 4, plot.bottom() + 2, slot.width() + 8, kDayRowHeight - 2),
                Qt::AlignHCenter | Qt::AlignTop, bar.label);
            // Bold is turned off again so the next day's label starts out plain.
            font.setBold(false);
            p.setFont(font);
        }
    }
    p.setPen(kFrame);
    p.drawLine(plot.left(), plot.bottom() + 1, plot.right(), plot.bottom() + 1);

    // Drawn only when there is nothing to scale, over the plot area, in a larger 14-pixel font.
    if (largest <= 0 && !emptyText_.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(14);
        p.setFont(font);
        p.setPen(kText);
        p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
    }
}

}  // namespace kestrova
