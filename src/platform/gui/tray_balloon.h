#pragma once

#include <QFrame>
#include <QString>
#include <QTimer>

class QLabel;

namespace kestrova {

// The X11 tray's balloon: a title and a text in a small frame beside the icon, gone after its
// time or when clicked.
class TrayBalloon : public QFrame {
public:
    TrayBalloon();

    // Shows the balloon near the screen position `at` for `ms`.
    void Show(const QString& title, const QString& text, const QPoint& at, int ms);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    QLabel* text_;
    QTimer end_;
};

}  // namespace kestrova
