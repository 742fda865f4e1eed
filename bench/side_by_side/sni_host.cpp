// A D-Bus tray host as panels are: the StatusNotifierWatcher with a host registered, which
// fetches every property of an item (GetAll) each time the item says NewIcon.

#include <poll.h>
#include <systemd/sd-bus.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The one connection, opened in main and reached from the callbacks through this global because
// they are all registered with no user data.
sd_bus* bus = nullptr;
// Service names handed to RegisterStatusNotifierItem, in the order they came; a name given twice
// is kept twice, and nothing here removes one.
std::vector<std::string> items;
// The answer is read by the bus library and dropped: a panel would draw it.
int Fetched(sd_bus_message*, void*, sd_bus_error*) {
    return 0;
}

// Runs for each NewIcon matched in Register and asks that signal's sender for all item properties
// at the fixed item path without waiting, so the answer comes back later through Fetched.
int NewIcon(sd_bus_message* signal, void*, sd_bus_error*) {
    sd_bus_call_method_async(bus, nullptr, sd_bus_message_get_sender(signal), "/StatusNotifierItem",
                             "org.freedesktop.DBus.Properties", "GetAll", &Fetched, nullptr, "s",
                             "org.kde.StatusNotifierItem");
    return 0;
}

// One getter for all three watcher properties: the host flag answers true, the protocol version
// answers 0, and any other name, here only RegisteredStatusNotifierItems, answers the items as a
// string array.
int Property(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply, void*,
             sd_bus_error*) {
    const std::string name = property;
    if (name == "IsStatusNotifierHostRegistered") return sd_bus_message_append(reply, "b", 1);
    if (name == "ProtocolVersion") return sd_bus_message_append(reply, "i", 0);
    sd_bus_message_open_container(reply, 'a', "s");
    for (const std::string& item : items) sd_bus_message_append(reply, "s", item.c_str());
    return sd_bus_message_close_container(reply);
}

// Stores the service string the item passed, but subscribes to NewIcon by the calling connection's
// unique sender name.
int Register(sd_bus_message* call, void*, sd_bus_error*) {
    const char* service = nullptr;
    sd_bus_message_read(call, "s", &service);
    const std::string sender = sd_bus_message_get_sender(call);
    items.push_back(service);
    const std::string match = "type='signal',sender='" + sender +
                              "',interface='org.kde.StatusNotifierItem',member='NewIcon'";
    sd_bus_add_match(bus, nullptr, match.c_str(), &NewIcon, nullptr);
    std::printf("registered %s\n", service);
    std::fflush(stdout);
    // The empty reply is what lets the item's blocking registration call return.
    return sd_bus_reply_method_return(call, nullptr);
}

// Answers RegisterStatusNotifierHost with an empty reply and keeps nothing of it.
int Nothing(sd_bus_message* call, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(call, nullptr);
}

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", Property, 0, 0),
    SD_BUS_PROPERTY("ProtocolVersion", "i", Property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("RegisteredStatusNotifierItems", "as", Property, 0, 0),
    SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", Register, 0),
    SD_BUS_METHOD("RegisterStatusNotifierHost", "s", "", Nothing, 0),
    SD_BUS_SIGNAL("StatusNotifierItemRegistered", "s", 0),
    SD_BUS_SIGNAL("StatusNotifierItemUnregistered", "s", 0),
    SD_BUS_SIGNAL("StatusNotifierHostRegistered", "", 0),
    SD_BUS_VTABLE_END,
};

}  // namespace

int main() {
    if (sd_bus_open_user(&bus) < 0) return 1;
    sd_bus_add_object_vtable(bus, nullptr, "/StatusNotifierWatcher",
                             "org.kde.StatusNotifierWatcher", kVtable, nullptr);
    // With no flags, the request fails if another watcher already owns the name, and the program
    // then exits with 1.
    if (sd_bus_request_name(bus, "org.kde.StatusNotifierWatcher", 0) < 0) return 1;
    std::printf("watching\n");
    std::fflush(stdout);
    for (;;) {
        // Handles every queued message before sleeping, because poll only wakes for new data on
        // the socket.
        while (sd_bus_process(bus, nullptr) > 0) {
        }
        pollfd fd = {sd_bus_get_fd(bus), static_cast<short>(sd_bus_get_events(bus)), 0};
        // No timeout: it blocks until the bus socket is ready, and a poll error ends the program
        // with 0.
        if (poll(&fd, 1, -1) < 0) return 0;
    }
}
