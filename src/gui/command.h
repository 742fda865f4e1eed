#pragma once

#include <QObject>

class QAbstractButton;
class QAction;
class QTimer;

namespace kestrova {

// One command of a window, as its controller sees it: the window makes it run from each of
// its menu items, keys, buttons or timers, and the controller connects `run` to what it does.
// Neither knows the other.
class Command : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The command runs when `item` is chosen, `button` clicked, `timer` due.
    void RunFrom(QAction* item);
    void RunFrom(QAbstractButton* button);
    void RunFrom(QTimer* timer);

    void Run() { emit run(); }
    // Something is connected to it; a command nobody connected does nothing.
    bool Connected() const;

signals:
    void run();
};

}  // namespace kestrova
