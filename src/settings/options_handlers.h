#pragma once

namespace kestrova {

// The options dialog's commands: from the main window, and from the floating window's menu.
class OptionsHandlers {
public:
    virtual ~OptionsHandlers() = default;

    virtual void PrefButClick() = 0;  // the options dialog
    virtual void N2Click() = 0;       // the options dialog on the floating window's page
};

}  // namespace kestrova
