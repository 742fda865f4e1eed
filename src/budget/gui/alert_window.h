#pragma once

#include <QWidget>

class QLabel;

namespace kestrova {

// The alerts where the desktop has neither a notification service nor a tray to show a
// balloon in: a small window that stays on top without taking the focus, and never holds up
// anything. Alerts that come while it is open are added below the last.
class TAlertWindow : public QWidget {
    Q_OBJECT

public:
    TAlertWindow();

    void Add(const QString& title, const QString& text);
    QString Text() const;

private:
    QLabel* text_;
};

}  // namespace kestrova
