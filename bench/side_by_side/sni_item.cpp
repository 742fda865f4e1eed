// The yardstick of the D-Bus tray row: the least an animated StatusNotifierItem can cost. sd-bus
// in a poll loop; every 100 ms the item switches its IconName and sends NewIcon, and answers
// whatever the host asks.

#include <poll.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The current animation frame, 0 to 34, stepped by main every 100 ms and read by Property whenever
// IconName is asked.
int frame = 0;

// One getter for every item property: IconName gives "frame-" plus the frame in two digits (frame
// 7 gives "frame-07"), the others answer fixed values, and every name not tested falls through to
// the last line.
int Property(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply, void*,
             sd_bus_error*) {
    const std::string name = property;
    if (name == "IconName") {
        char icon[32];
        std::snprintf(icon, sizeof icon, "frame-%02d", frame);
        return sd_bus_message_append(reply, "s", icon);
    }
    // An empty pixmap array, so the host has only the icon name to go by.
    if (name == "IconPixmap") return sd_bus_message_append(reply, "a(iiay)", 0);
    if (name == "ToolTip") return sd_bus_message_append(reply, "(sa(iiay)ss)", "", 0, "item", "");
    if (name == "Menu") return sd_bus_message_append(reply, "o", "/NO_DBUSMENU");
    if (name == "ItemIsMenu") return sd_bus_message_append(reply, "b", 0);
    // Category, Id and Title all answer "item"; Status answers "Active".
    return sd_bus_message_append(reply, "s", name == "Status" ? "Active" : "item");
}

// Activate and ContextMenu do nothing but send an empty reply.
int Method(sd_bus_message* call, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(call, nullptr);
}

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Category", "s", Property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Id", "s", Property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Title", "s", Property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", Property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconName", "s", Property, 0, 0),
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", Property, 0, 0),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", Property, 0, 0),
    SD_BUS_PROPERTY("ItemIsMenu", "b", Property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Menu", "o", Property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("Activate", "ii", "", Method, 0),
    SD_BUS_METHOD("ContextMenu", "ii", "", Method, 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_VTABLE_END,
};

std::int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Milliseconds on the monotonic clock, which setting the wall clock does not move.
    return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

int main() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return 1;
    sd_bus_add_object_vtable(bus, nullptr, "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                             kVtable, nullptr);
    // The process id keeps the name unique per instance; it is taken before the watcher is told of
    // it.
    const std::string name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    if (sd_bus_request_name(bus, name.c_str(), 0) < 0) return 1;
    // A blocking call that returns once the watcher replies; its result is not looked at, and the
    // loop starts either way.
    sd_bus_call_method(bus, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                       "org.kde.StatusNotifierWatcher", "RegisterStatusNotifierItem", nullptr,
                       nullptr, "s", name.c_str());
    std::int64_t next = NowMs() + 100;
    for (;;) {
        while (sd_bus_process(bus, nullptr) > 0) {
        }
        // Sleeps until the next frame time or until bus traffic arrives, then goes back to handle
        // that traffic first.
        const std::int64_t wait = next - NowMs();
        if (wait > 0) {
            pollfd fd = {sd_bus_get_fd(bus), static_cast<short>(sd_bus_get_events(bus)), 0};
            poll(&fd, 1, static_cast<int>(wait));
            continue;
        }
        // Moving the deadline on from its last value, not from now, keeps frames on a fixed 100 ms
        // grid; when the loop runs late, frames go out back to back until it catches up.
        next += 100;
        frame = (frame + 1) % 35;
        // NewIcon carries no data, so every frame costs the host a GetAll of all the properties.
        if (sd_bus_emit_signal(bus, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "NewIcon",
                               nullptr) < 0)
            return 0;
    }
}
