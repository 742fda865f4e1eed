#pragma once

class QString;
class QWidget;

namespace kestrova {

// Whether this session can show a window translucent: X11 (XWayland too) can, a native
// Wayland session cannot place or blend a top-level window on its own.
bool CanMakeTranslucent();

// Gives `window` the opacity `value` / 255 from the low byte of `value`; 255 leaves it opaque.
// Does nothing where the session cannot make a window translucent.
void ApplyOpacity(QWidget& window, int value);

// The program's top-level window whose caption is `caption`, or null.
QWidget* FindTopLevelByCaption(const QString& caption);

}  // namespace kestrova
