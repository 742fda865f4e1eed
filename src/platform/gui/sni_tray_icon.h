#pragma once

#include <systemd/sd-bus.h>

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "notification/tray_icon.h"

namespace kestrova {

// The icon as a D-Bus StatusNotifierItem with its menu (com.canonical.dbusmenu), on a bus
// connection of its own driven by the window thread's event loop (sd-bus): a frame is one
// NewIcon signal written at once, and the host's look-ups are answered in the same loop, with
// no thread in between. The frames are icon names of the installed package, switched by
// IconName; a copy run from its own folder sends one small picture per frame instead.
class SniTrayIcon : public QObject, public TrayIcon {
public:
    // Registers a new item with the session's StatusNotifierWatcher; null when the session
    // bus cannot be reached.
    static std::unique_ptr<SniTrayIcon> Register(TrayIconEvents events);
    ~SniTrayIcon() override;

    void ShowFrame(int frame) override;
    void SetToolTip(const std::string& text) override;
    std::string ToolTip() const override { return toolTip_; }
    void ShowBalloon(const std::string& title, const std::string& text, int ms) override;

private:
    explicit SniTrayIcon(TrayIconEvents events);
    bool Connect();
    // Reads and answers what the bus has for us, then waits for what it needs next.
    void Process();
    void WaitToWrite();
    void Later(std::function<void()> event);

    static int ItemProperty(sd_bus* bus, const char* path, const char* interface,
                            const char* property, sd_bus_message* reply, void* self,
                            sd_bus_error* error);
    static int ItemMethod(sd_bus_message* call, void* self, sd_bus_error* error);
    static int MenuProperty(sd_bus* bus, const char* path, const char* interface,
                            const char* property, sd_bus_message* reply, void* self,
                            sd_bus_error* error);
    static int MenuMethod(sd_bus_message* call, void* self, sd_bus_error* error);
    static int NameAcquired(sd_bus_message* reply, void* self, sd_bus_error* error);
    int AppendPixmap(sd_bus_message* reply) const;
    int AppendMenuItem(sd_bus_message* reply, int id, bool children);
    int AppendMenuProperties(sd_bus_message* reply, int id);

    TrayIconEvents events_;
    sd_bus* bus_ = nullptr;
    sd_bus_slot* itemSlot_ = nullptr;
    sd_bus_slot* menuSlot_ = nullptr;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    QTimer timeout_;
    bool processing_ = false;
    std::string name_;
    bool namedIcons_ = false;
    std::vector<QByteArray> pixmaps_;  // the rest picture, then the frames, big-endian ARGB
    int pixmapSize_ = 0;
    int frame_ = kRest;
    std::string toolTip_;
    std::vector<TrayMenuEntry> menu_;  // as last sent to the host
};

}  // namespace kestrova
