/*
 * Draws a fixed 41 by 21 frame filled inside with the stored colour, and emits clicked for
 * left-button presses only.
 */
#include "settings/gui/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "gui/stored_color.h"

namespace kestrova {

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFixedSize(41, 21);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::SetColor(std::uint32_t color) {
    // Only the low 24 bits are kept, so a high byte in the given value never reaches Color() or
    // the painting.
    color_ = color & 0xFFFFFF;
    update();
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), QColorOf(color_));
    QFrame::paintEvent(event);
}

}  // namespace kestrova
