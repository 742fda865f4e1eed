/*
 * Shows the tray icon through QSystemTrayIcon and builds its context menu from TrayIconEvents each
 * time the menu is about to show, so the entries follow the current state. A single click or a
 * double click on the icon calls events_.activated.
 */
#include "platform/qt_tray_icon.h"

#include "gui/icons.h"

namespace kestrova {

QtTrayIcon::QtTrayIcon(TrayIconEvents events) : events_(std::move(events)) {
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] {
        // Clearing first drops the actions of the previous showing; an entry with empty text
        // becomes a separator.
        menu_.clear();
        for (const TrayMenuEntry& entry : events_.menu()) {
            if (entry.text.empty()) {
                menu_.addSeparator();
                continue;
            }
            QAction* action = menu_.addAction(QString::fromStdString(entry.text));
            action->setEnabled(entry.enabled);
            // The menu is the connection's context, so the connection ends with the menu, and the
            // action is deleted when the menu is next cleared.
            QObject::connect(action, &QAction::triggered, &menu_, entry.chosen);
        }
    });
    icon_.setContextMenu(&menu_);
    QObject::connect(
        &icon_, &QSystemTrayIcon::activated, &icon_,
        [this](QSystemTrayIcon::ActivationReason reason) {
            // The D-Bus tray reports no double click: its activation is the click.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                events_.activated();
        });
    icon_.setIcon(DefIcon32());
    icon_.show();
}

void QtTrayIcon::ShowFrame(int frame) {
    // kRest shows the default icon; any other frame shows the matching globe frame.
    icon_.setIcon(frame == kRest ? DefIcon32() : QIcon(GlobeFrame(frame, 22)));
}

void QtTrayIcon::SetToolTip(const std::string& text) {
    // The text is kept so ToolTip returns it exactly as set.
    toolTip_ = text;
    icon_.setToolTip(QString::fromStdString(text));
}

void QtTrayIcon::ShowBalloon(const std::string& title, const std::string& text, int ms) {
    icon_.showMessage(QString::fromStdString(title), QString::fromStdString(text),
                      QSystemTrayIcon::Information, ms);
}

}  // namespace kestrova
