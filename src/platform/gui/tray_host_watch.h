#pragma once

#include <QAbstractNativeEventFilter>
#include <QDBusConnection>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "notification/tray_host.h"

class QDBusServiceWatcher;

namespace kestrova {

// The notification area of this session, watched without polling:
//  - D-Bus: the org.kde.StatusNotifierWatcher's owner (coming, going, replaced) and its host
//    registering or leaving, with IsStatusNotifierHostRegistered asked whenever either moves;
//  - X11: the owner of _NET_SYSTEM_TRAY_S<screen>, followed through XFixes selection events.
// A change reaches OnChange's callback once the event loop has settled (a restarted shell
// gives several signals in a row, they make one call). The D-Bus side starts once the session
// bus is connected (Start); until then only the X11 tray is seen.
// Thread: the window thread.
class TrayHostWatch : public QObject, public TrayHost, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    TrayHostWatch();
    ~TrayHostWatch() override;

    // Starts watching the D-Bus tray, once the session bus is connected.
    void Start(const QDBusConnection& bus);

    Kind Current() const override;
    int Arrivals() const override { return arrivals_; }
    void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }
    std::unique_ptr<TrayIcon> MakeIcon(TrayIconEvents events) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private slots:
    void AskStatusNotifier();

private:
    void AskX11Owner();
    void Changed();

    std::function<void()> changed_;
    QDBusConnection bus_{QString()};
    QDBusServiceWatcher* dbusWatch_ = nullptr;
    bool statusNotifierHost_ = false;
    bool newWatcher_ = false;  // the watcher changed owner since it was last asked
    int arrivals_ = 0;
    bool xembedHost_ = false;
    bool changeQueued_ = false;
    // X11 only: the tray selection and the XFixes event that tells of its owner.
    std::uint32_t root_ = 0;
    std::uint32_t traySelection_ = 0;
    std::uint32_t xembedOwner_ = 0;
    int xfixesSelectionEvent_ = -1;
};

}  // namespace kestrova
