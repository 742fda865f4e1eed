#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/settings.h"
#include "gui/command.h"
#include "gui/window_system.h"
#include "notification/tray_host.h"

class QMenu;
class QWidget;

namespace kestrova {

struct ProgramFlags;

// The tray's commands and the timers of hints and minimising.
struct TrayCommands {
    Command showWindow;   // the main window, from the tray menu
    Command hintDue;      // tray balloon decision, one shot
    Command hideAtStart;  // the main window hidden after start, one shot
};

// The tray icon, its hints and the hiding of the main window `window`.
//
// The icon exists only while the session has a notification area (`host`) and the settings
// want it: Qt would otherwise report an icon nobody sees. It follows the host as it comes, goes
// and comes back. The main window is hidden (on close, on minimise to the tray, at the
// run-minimised start) only while the icon is shown; otherwise it is minimised to the taskbar,
// and hidden later once an icon appears to bring it back. Losing the icon while the window is
// hidden puts the window back in the taskbar.
// Threads: window thread only.
class TrayController : public QObject {
    Q_OBJECT

public:
    // `trayPopUp` is the icon's menu; `statText` gives the statistics text as it stands. Where
    // `system` pops no menu up at a screen point (native Wayland), the icon's menu is the one
    // the tray draws from D-Bus, and a tray that asks the program for it gets the main window.
    TrayController(TrayCommands& commands, QWidget& window, QTimer& hint1, QTimer& onrunminim,
                   QMenu& trayPopUp, TrayHost& host, ProgramFlags& flags, Settings& settings,
                   std::function<std::string()> statText,
                   WindowSystem system = WindowSystem::Current());
    ~TrayController() override;

    // Start-up: minimise-to-tray from Minimize, the icon from TrayIcon.
    void Start();
    // After each metering tick: the animation runs while online, the tooltip follows StatText.
    void MeterTicked(bool online);
    // Whether MeterTicked(online) would do anything now: the animation to start or stop, or an
    // icon whose tooltip carries the figures.
    bool FollowsTicks(bool online) const;

    void MoneyClick();       // show the main window
    void Hint1Timer();       // tray balloon decision, one shot
    void onrunminimTimer();  // hide the main window after start, one shot

    // The pointer moved over the icon, at screen position `at`.
    void TrayIconMouseMove(const QPoint& at);

    // The icon as the tray shows it, or null while none is shown.
    TrayIcon* Icon() const { return icon_.get(); }
    bool Animating() const { return selfAnimated_ || animation_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HostChanged();
    void UpdateIcon();
    void CreateIcon();
    void NextFrame();
    std::vector<TrayMenuEntry> MenuEntries() const;
    void UpdateAnimation();
    void UpdateToolTip();
    // Hides the window when an icon is there to bring it back; otherwise leaves it in the
    // taskbar and remembers to hide it once one is.
    void HideToTray();
    // The icon, minimise-to-tray and the hint kind follow the settings; with neither the icon
    // nor minimising left to reach it by, the main window comes back.
    void SettingsChanged();

    QWidget& window_;
    QTimer& hint1_;
    QTimer& onrunminim_;
    QMenu& trayPopUp_;
    TrayHost& host_;
    ProgramFlags& flags_;
    Settings& settings_;
    Settings::Subscription settingsChanged_;
    int typeHint_ = 0;  // TypeHint: 0 the plain tooltip, any other the balloon
    std::function<std::string()> statText_;
    WindowSystem system_;

    std::unique_ptr<TrayIcon> icon_;
    TrayHost::Kind iconHost_ = TrayHost::Kind::None;
    int iconArrival_ = -1;
    bool iconWanted_ = false;
    bool minimizeToTray_ = false;
    bool wantsTray_ = false;  // hidden in the tray once an icon is there
    bool online_ = false;
    QTimer animation_;  // the frames of an icon that does not turn them itself
    bool selfAnimated_ = false;
    int frame_ = 0;
    std::string toolTip_;
    QPoint hintAt_;
};

}  // namespace kestrova
