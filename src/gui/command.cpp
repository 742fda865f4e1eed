#include "gui/command.h"

#include <QAbstractButton>
#include <QAction>
#include <QTimer>

namespace kestrova {

void Command::RunFrom(QAction* item) {
    connect(item, &QAction::triggered, this, &Command::Run);
}

void Command::RunFrom(QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, this, &Command::Run);
}

void Command::RunFrom(QTimer* timer) {
    connect(timer, &QTimer::timeout, this, &Command::Run);
}

}  // namespace kestrova
