#pragma once

namespace kestrova {

// What the options dialog changes on the running tray: the icon, minimise-to-tray, and
// bringing the main window back when neither is left to reach it by.
class TraySettings {
public:
    virtual ~TraySettings() = default;

    virtual void SetIconVisible(bool visible) = 0;
    virtual void SetMinimizeToTray(bool on) = 0;
    virtual void ShowMainWindow() = 0;
};

}  // namespace kestrova
