#pragma once

#include "settings/floating_window_handlers.h"
#include "settings/options_handlers.h"

class QTimer;

namespace kestrova {

struct ProgramFlags;

// The floating statistics window: shown and hidden by its commands, its text refreshed by the
// `refresh` timer while it is shown; IfHintsRun and StatWinCH are its flags.
class FloatingWindowController : public FloatingWindowHandlers {
public:
    // `options` opens the options dialog from the window's menu ("Настроить").
    FloatingWindowController(QTimer& refresh, ProgramFlags& flags, OptionsHandlers& options)
        : refresh_(refresh), flags_(flags), options_(options) {}

    void ToolButton1Click() override;
    void N33Click() override;
    void RefreshTimer() override;

private:
    QTimer& refresh_;
    ProgramFlags& flags_;
    OptionsHandlers& options_;
};

}  // namespace kestrova
