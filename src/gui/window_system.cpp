#include "gui/window_system.h"

#include <QGuiApplication>

namespace kestrova {

WindowSystem WindowSystem::Current() {
    // Qt's Wayland plugins are "wayland", "wayland-egl" and "wayland-brcm".
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return WindowSystem{.reportsPositions = !wayland, .menusAtScreenPoints = !wayland};
}

}  // namespace kestrova
