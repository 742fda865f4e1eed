/*
 * Shows a title and a text in a plain-text pop-up frame placed over or under a screen point,
 * hidden again by a single-shot timer or a click; Show can be called again at any time and
 * restarts both the text and the timer.
 */
#include "platform/gui/tray_balloon.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrova {

// A tool-tip window with no frame that stays on top; the two labels are children of the frame, so
// it deletes them.
TrayBalloon::TrayBalloon()
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      title_(new QLabel(this)),
      text_(new QLabel(this)) {
    setFrameShape(QFrame::Box);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);
    // Figures from the meter, shown as they are.
    title_->setTextFormat(Qt::PlainText);
    text_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(title_);
    layout->addWidget(text_);
    end_.setSingleShot(true);
    connect(&end_, &QTimer::timeout, this, &QWidget::hide);
}

void TrayBalloon::Show(const QString& title, const QString& text, const QPoint& at, int ms) {
    // Hidden first so that a balloon already shown is measured and placed again for its new text.
    hide();
    title_->setText(title);
    text_->setText(text);
    adjustSize();
    // Above the icon where there is room (a tray at the bottom), else below it.
    const QScreen* screen = QGuiApplication::screenAt(at);
    const QRect area = screen ? screen->geometry() : QRect(at, size());
    // For example, at (500, 1060) with a balloon 200×60: x = 400, y = 1060 − 60 − 12 = 988; had y
    // fallen above the screen's top it would become 1080.
    QPoint place(at.x() - width() / 2, at.y() - height() - 12);
    if (place.y() < area.top()) place.setY(at.y() + 20);
    // The max keeps the upper bound of the clamp from dropping below the lower one when the
    // balloon is wider than the screen; it then sits at the left edge.
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - width())));
    move(place);
    show();
    end_.start(ms);
}

// The timer is stopped so it cannot fire later for a balloon already dismissed.
void TrayBalloon::mousePressEvent(QMouseEvent*) {
    end_.stop();
    hide();
}

}  // namespace kestrova
