/*
 * Connects menu items, buttons and timers to Run, which emits run; Connected asks Qt whether
 * anything listens.
 */
#include "gui/command.h"

#include <QAbstractButton>
#include <QAction>
#include <QMetaMethod>
#include <QTimer>

namespace kestrova {

bool Command::Connected() const {
    return isSignalConnected(QMetaMethod::fromSignal(&Command::run));
}

void Command::RunFrom(QAction* item) {
    // Each call adds a connection, so connecting one source twice runs the command twice.
    connect(item, &QAction::triggered, this, &Command::Run);
}

void Command::RunFrom(QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, this, &Command::Run);
}

void Command::RunFrom(QTimer* timer) {
    connect(timer, &QTimer::timeout, this, &Command::Run);
}

}  // namespace kestrova
