#pragma once

#include <QMenu>
#include <QSystemTrayIcon>
#include <string>

#include "settings/tray_icon.h"

namespace kestrova {

// The icon through Qt's own tray, for the D-Bus tray.
class QtTrayIcon : public TrayIcon {
public:
    explicit QtTrayIcon(TrayIconEvents events);

    void ShowFrame(int frame) override;
    void SetToolTip(const std::string& text) override;
    std::string ToolTip() const override { return toolTip_; }
    void ShowBalloon(const std::string& title, const std::string& text, int ms) override;

private:
    TrayIconEvents events_;
    QMenu menu_;
    QSystemTrayIcon icon_;
    std::string toolTip_;
};

}  // namespace kestrova
