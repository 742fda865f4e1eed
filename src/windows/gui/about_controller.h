#pragma once

#include <QObject>

#include "gui/command.h"

class QWidget;

namespace kestrova {

class DesktopLauncher;

// The about window's command of the main window.
struct AboutCommands {
    Command about;
};

// The about window, made anew for each command over `window`; its links go to `launcher`.
class AboutController : public QObject {
public:
    AboutController(AboutCommands& commands, QWidget& window, DesktopLauncher& launcher)
        : window_(window), launcher_(launcher) {
        connect(&commands.about, &Command::run, this, &AboutController::HelpButClick);
    }

    void HelpButClick();

private:
    QWidget& window_;
    DesktopLauncher& launcher_;
};

}  // namespace kestrova
