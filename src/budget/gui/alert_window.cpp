/*
 * Shows alerts in a small top-most window that appears without taking the focus. Add appends each
 * alert below the earlier ones, resizes the window to fit and, if the window is hidden, places it
 * at the bottom right of the primary screen before showing it. The close button clears the text
 * and hides the window, so the next alert starts an empty list and is placed again. Text gives
 * back everything shown so far.
 */
#include "budget/gui/alert_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrova {

TAlertWindow::TAlertWindow() : text_(new QLabel(this)) {
    setObjectName(QStringLiteral("BudgetAlert"));
    // Its title and X11 role are what users' window rules (sway's for_window) match on.
    setWindowTitle(QCoreApplication::translate("Budget", "Kestrova: бюджет"));
    setWindowRole(QStringLiteral("kestrova-alert"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    // Plain text, so any markup inside an alert's title or text is shown as it stands.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setMinimumWidth(420);
    layout->addWidget(text_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QCoreApplication::translate("Budget", "Закрыть"), this);
    connect(close, &QPushButton::clicked, this, [this] {
        text_->clear();
        hide();
    });
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TAlertWindow::Add(const QString& title, const QString& text) {
    // The title "Limit" with an empty text gives just "Limit". With a text, the title and the text
    // go on separate lines.
    const QString entry = text.isEmpty() ? title : title + QLatin1Char('\n') + text;
    text_->setText(text_->text().isEmpty() ? entry
                                           : text_->text() + QStringLiteral("\n\n") + entry);
    // The window is resized before it is placed, so that the placement below uses its new width
    // and height.
    adjustSize();
    // A window that is already visible stays where it is; only a hidden one is placed again.
    if (!isVisible()) {
        // At the bottom right, where a notification would show.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.right() - width() - 16, area.bottom() - height() - 48);
        }
        show();
    }
}

QString TAlertWindow::Text() const {
    return text_->text();
}

}  // namespace kestrova
