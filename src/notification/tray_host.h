#pragma once

#include <functional>
#include <memory>

#include "notification/tray_icon.h"

namespace kestrova {

// Whether the desktop has a notification area that would show our icon, and word whenever that
// may have changed: a host that appears after the program started (the login race), goes away
// or comes back (a restarted desktop shell).
class TrayHost {
public:
    enum class Kind {
        None,            // nowhere to show an icon (GNOME without its tray extension)
        StatusNotifier,  // a D-Bus StatusNotifierWatcher with a host registered
        XEmbed,          // an X11 system tray
    };

    virtual ~TrayHost() = default;

    virtual Kind Current() const = 0;
    // Grows each time a host appears anew, also when one replaced another between two looks:
    // a restarted host knows nothing of the icons the last one showed.
    virtual int Arrivals() const = 0;
    // `changed` runs on the window thread after the host may have come or gone; it asks
    // Current() again.
    virtual void OnChange(std::function<void()> changed) = 0;
    // An icon shown in the host there is now (null when there is none); it sends `events`
    // back until it is dropped.
    virtual std::unique_ptr<TrayIcon> MakeIcon(TrayIconEvents events) = 0;
};

}  // namespace kestrova
