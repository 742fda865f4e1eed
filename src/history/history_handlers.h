#pragma once

namespace kestrova {

// The spending history's command of the main window and the tray menu.
class HistoryHandlers {
public:
    virtual ~HistoryHandlers() = default;

    virtual void HistoryClick() = 0;  // the history window, on the period holding today
};

}  // namespace kestrova
