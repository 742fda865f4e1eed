#pragma once

#include "windows/about_handlers.h"

class QWidget;

namespace kestrova {

class DesktopLauncher;

// The about window, made anew for each command over `window`; its links go to `launcher`.
class AboutController : public AboutHandlers {
public:
    AboutController(QWidget& window, DesktopLauncher& launcher)
        : window_(window), launcher_(launcher) {}

    void HelpButClick() override;

private:
    QWidget& window_;
    DesktopLauncher& launcher_;
};

}  // namespace kestrova
