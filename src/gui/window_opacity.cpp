/*
 * Sets window opacity unless the platform plugin's name starts with "wayland", and finds the first
 * top-level window whose caption matches exactly.
 */
#include "gui/window_opacity.h"

#include <QApplication>
#include <QGuiApplication>
#include <QString>
#include <QWidget>

namespace kestrova {

bool CanMakeTranslucent() {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void ApplyOpacity(QWidget& window, int value) {
    if (!CanMakeTranslucent()) return;
    // Only the low byte counts: 0x180 gives 0x80, so 128 / 255 ≈ 0.50.
    window.setWindowOpacity((value & 0xFF) / 255.0);
}

QWidget* FindTopLevelByCaption(const QString& caption) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isWindow() && widget->windowTitle() == caption) return widget;
    }
    return nullptr;
}

}  // namespace kestrova
