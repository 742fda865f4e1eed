/*
 * Publishes the program's tray icon on the user bus through sd-bus, as a StatusNotifierItem with a
 * dbusmenu menu, and drives sd-bus from Qt's event loop. Connect attaches the item and menu
 * vtables with one shared getter and one shared handler each, asks for a bus name asynchronously,
 * and NameAcquired then registers that name with the StatusNotifierWatcher. Two socket notifiers
 * and a single-shot timer all run Process, which drains sd-bus and then re-arms write interest and
 * the timer from what sd-bus still wants. Property getters read frame_, toolTip_, namedIcons_ and
 * menu_, so icon and tooltip changes only emit a signal and the host reads the new value back.
 * Activations and menu choices go through Later, so callbacks run outside sd-bus's dispatch.
 */
#include "platform/gui/sni_tray_icon.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <cerrno>
#include <cstdio>
#include <iterator>

#include "gui/icons.h"

namespace kestrova {

namespace {

// kAppId serves as the notification's desktop entry, the app icon name and the prefix of every
// installed tray icon name.
const char* const kItemPath = "/StatusNotifierItem";
const char* const kItemInterface = "org.kde.StatusNotifierItem";
const char* const kMenuPath = "/MenuBar";
const char* const kMenuInterface = "com.canonical.dbusmenu";
const char* const kAppId = "org.kestrova.Kestrova";
// The small picture of a copy without the installed icons; hosts scale it to their size.
constexpr int kPixmapSize = 22;

// The installed name of a picture: the rest globe, or a frame of the turning one.
std::string IconNameOf(int frame) {
    // For example, frame 3 gives "org.kestrova.Kestrova-tray-03", and kRest gives
    // "org.kestrova.Kestrova-tray".
    if (frame == TrayIcon::kRest) return std::string(kAppId) + "-tray";
    char number[8];
    // Zero-padded to two digits, so 3 becomes "03" while 12 stays "12".
    std::snprintf(number, sizeof number, "%02d", frame);
    return std::string(kAppId) + "-tray-" + number;
}

// A picture as StatusNotifierItem sends it: 32-bit ARGB, most significant byte first.
QByteArray NetworkArgb(const QPixmap& pixmap) {
    // IgnoreAspectRatio forces every picture to exactly 22 by 22. The ARGB32 conversion lets each
    // scan line be read below as an array of QRgb.
    const QImage image =
        pixmap.toImage()
            .scaled(kPixmapSize, kPixmapSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes;
    // 22 * 22 pixels at 4 bytes each come to 1936 bytes.
    bytes.reserve(kPixmapSize * kPixmapSize * 4);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // The bytes go out alpha, red, green, blue regardless of host byte order. For example,
            // opaque red 0xFFFF0000 becomes FF FF 00 00.
            bytes.append(static_cast<char>(qAlpha(pixel)));
            bytes.append(static_cast<char>(qRed(pixel)));
            bytes.append(static_cast<char>(qGreen(pixel)));
            bytes.append(static_cast<char>(qBlue(pixel)));
        }
    }
    return bytes;
}

// Underscores are mnemonics in dbusmenu labels: doubled, they show as themselves.
std::string MenuLabel(const std::string& text) {
    std::string label;
    for (char c : text) {
        // For example, "Save_as" becomes "Save__as".
        if (c == '_') label += '_';
        label += c;
    }
    return label;
}

// A string, an integer or a boolean as a{sv}'s entry.
int AppendEntry(sd_bus_message* m, const char* key, const char* type, const void* value) {
    // Opens a dict entry, writes the key, then wraps one basic value in a variant of `type`; only
    // type[0] is used. For "s", `value` is the string itself; for "b" it points to an int. Each
    // step runs only if the one before succeeded, and the first negative code is returned. The two
    // closes end the variant and then the entry.
    int r = sd_bus_message_open_container(m, 'e', "sv");
    if (r >= 0) r = sd_bus_message_append(m, "s", key);
    if (r >= 0) r = sd_bus_message_open_container(m, 'v', type);
    if (r >= 0) r = sd_bus_message_append_basic(m, type[0], value);
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
    return r;
}

// An item's key as dbusmenu's "shortcut" entry: a list of key combinations, each the
// modifiers and then the key.
int AppendShortcut(sd_bus_message* m, const std::vector<std::string>& parts) {
    // The parts become one combination: {"Control", "Q"} is sent as [["Control", "Q"]]. An empty
    // list would send one empty combination, so callers skip it.
    int r = sd_bus_message_open_container(m, 'e', "sv");
    if (r >= 0) r = sd_bus_message_append(m, "s", "shortcut");
    if (r >= 0) r = sd_bus_message_open_container(m, 'v', "aas");
    if (r >= 0) r = sd_bus_message_open_container(m, 'a', "as");
    if (r >= 0) r = sd_bus_message_open_container(m, 'a', "s");
    for (std::size_t i = 0; r >= 0 && i < parts.size(); ++i)
        r = sd_bus_message_append(m, "s", parts[i].c_str());
    // The four closes end, in order, the inner string array, the outer array, the variant and the
    // dict entry.
    for (int level = 0; level < 4 && r >= 0; ++level) r = sd_bus_message_close_container(m);
    return r;
}

// No handlers are set here; Connect fills in every getter and method. The CONST flag marks values
// that never change. IconName, IconPixmap and ToolTip lack it because they change and are
// announced by NewIcon and NewToolTip. SecondaryActivate and Scroll are answered with an empty
// reply.
const sd_bus_vtable kItemVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Category", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Id", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Title", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("WindowId", "i", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconThemePath", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconName", "s", nullptr, 0, 0),
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", nullptr, 0, 0),
    SD_BUS_PROPERTY("OverlayIconName", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("OverlayIconPixmap", "a(iiay)", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AttentionIconName", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AttentionIconPixmap", "a(iiay)", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AttentionMovieName", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", nullptr, 0, 0),
    SD_BUS_PROPERTY("ItemIsMenu", "b", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Menu", "o", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("Activate", "ii", "", nullptr, 0),
    SD_BUS_METHOD("SecondaryActivate", "ii", "", nullptr, 0),
    SD_BUS_METHOD("ContextMenu", "ii", "", nullptr, 0),
    SD_BUS_METHOD("Scroll", "is", "", nullptr, 0),
    SD_BUS_SIGNAL("NewTitle", "", 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewAttentionIcon", "", 0),
    SD_BUS_SIGNAL("NewOverlayIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL("NewStatus", "s", 0),
    SD_BUS_VTABLE_END,
};

// Filled in the same way by Connect, with MenuProperty and MenuMethod.
const sd_bus_vtable kMenuVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Version", "u", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("TextDirection", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconThemePath", "as", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("GetLayout", "iias", "u(ia{sv}av)", nullptr, 0),
    SD_BUS_METHOD("GetGroupProperties", "aias", "a(ia{sv})", nullptr, 0),
    SD_BUS_METHOD("GetProperty", "is", "v", nullptr, 0),
    SD_BUS_METHOD("Event", "isvu", "", nullptr, 0),
    SD_BUS_METHOD("EventGroup", "a(isvu)", "ai", nullptr, 0),
    SD_BUS_METHOD("AboutToShow", "i", "b", nullptr, 0),
    SD_BUS_METHOD("AboutToShowGroup", "ai", "aiai", nullptr, 0),
    SD_BUS_SIGNAL("ItemsPropertiesUpdated", "a(ia{sv})a(ias)", 0),
    SD_BUS_SIGNAL("LayoutUpdated", "ui", 0),
    SD_BUS_SIGNAL("ItemActivationRequested", "iu", 0),
    SD_BUS_VTABLE_END,
};

}  // namespace

// The single-shot timer runs Process when the next deadline that sd-bus reported comes due.
SniTrayIcon::SniTrayIcon(TrayIconEvents events) : events_(std::move(events)) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &SniTrayIcon::Process);
}

// When any step of Connect fails, the unique_ptr destroys the partly built icon, and its
// destructor releases whatever was already made.
std::unique_ptr<SniTrayIcon> SniTrayIcon::Register(TrayIconEvents events) {
    std::unique_ptr<SniTrayIcon> icon(new SniTrayIcon(std::move(events)));
    if (!icon->Connect()) return nullptr;
    return icon;
}

bool SniTrayIcon::Connect() {
    // Installed, the package's theme holds every frame by name; a copy run from its folder
    // sends small pictures.
    namedIcons_ = QFile::exists(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/../share/icons/hicolor/22x22/apps/") +
                                QString::fromStdString(IconNameOf(0)) + QStringLiteral(".png"));
    // Index 0 holds the rest picture and frame n sits at n + 1, which is the layout AppendPixmap
    // reads through frame_ + 1.
    if (!namedIcons_) {
        pixmaps_.push_back(NetworkArgb(DefIcon32().pixmap(kPixmapSize)));
        for (int frame = 0; frame < kTrayFrameCount; ++frame)
            pixmaps_.push_back(NetworkArgb(GlobeFrame(frame, kPixmapSize)));
    }

    // Nothing is exported until the user bus is open; on failure Register drops the object.
    if (sd_bus_open_user(&bus_) < 0) return false;
    // The vtables' properties and methods carry no handler of their own: one each for all.
    static const auto itemVtable = [] {
        std::vector<sd_bus_vtable> table(std::begin(kItemVtable), std::end(kItemVtable));
        for (sd_bus_vtable& entry : table) {
            if (entry.type == _SD_BUS_VTABLE_PROPERTY) entry.x.property.get = &ItemProperty;
            if (entry.type == _SD_BUS_VTABLE_METHOD) entry.x.method.handler = &ItemMethod;
        }
        return table;
    }();
    static const auto menuVtable = [] {
        std::vector<sd_bus_vtable> table(std::begin(kMenuVtable), std::end(kMenuVtable));
        for (sd_bus_vtable& entry : table) {
            if (entry.type == _SD_BUS_VTABLE_PROPERTY) entry.x.property.get = &MenuProperty;
            if (entry.type == _SD_BUS_VTABLE_METHOD) entry.x.method.handler = &MenuMethod;
        }
        return table;
    }();
    // The slots are kept so the destructor can detach both objects from the bus.
    if (sd_bus_add_object_vtable(bus_, &itemSlot_, kItemPath, kItemInterface, itemVtable.data(),
                                 this) < 0 ||
        sd_bus_add_object_vtable(bus_, &menuSlot_, kMenuPath, kMenuInterface, menuVtable.data(),
                                 this) < 0)
        return false;
    // The counter keeps names distinct within one process, and the pid keeps them distinct across
    // processes. For example, pid 4242 gives its second icon "org.kde.StatusNotifierItem-4242-2".
    static int items = 0;
    name_ =
        "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++items);
    // This is asynchronous, so Connect returns true before the name is owned. NameAcquired
    // continues the registration from inside Process.
    if (sd_bus_request_name_async(bus_, nullptr, name_.c_str(), 0, &NameAcquired, this) < 0)
        return false;

    // Both notifiers watch the same descriptor. The write notifier is left on only while sd-bus
    // has output queued, as Process decides.
    const int fd = sd_bus_get_fd(bus_);
    if (fd < 0) return false;
    readable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    writable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    connect(readable_.get(), &QSocketNotifier::activated, this, &SniTrayIcon::Process);
    connect(writable_.get(), &QSocketNotifier::activated, this, &SniTrayIcon::Process);
    // The first pass sends the queued name request and arms the timer and write interest.
    Process();
    return true;
}

// The notifiers go first so no Process runs during teardown. The slots are released before the bus
// is closed.
SniTrayIcon::~SniTrayIcon() {
    readable_.reset();
    writable_.reset();
    sd_bus_slot_unref(itemSlot_);
    sd_bus_slot_unref(menuSlot_);
    // Closing drops the item's name: the watcher forgets it.
    if (bus_) sd_bus_close_unref(bus_);
}

void SniTrayIcon::Process() {
    // The flag stops re-entry when a notifier or the timer fires while sd_bus_process is still
    // running. A null bus means opening it failed.
    if (processing_ || !bus_) return;
    processing_ = true;
    int r = 0;
    // sd_bus_process returns a positive value while it did work, 0 once nothing is left, and a
    // negative value on failure.
    while ((r = sd_bus_process(bus_, nullptr)) > 0) {
    }
    processing_ = false;
    if (r < 0) {
        // The bus is gone (the session ends): nothing more to wait for; the host's watch
        // drops this icon.
        readable_->setEnabled(false);
        writable_->setEnabled(false);
        timeout_.stop();
        return;
    }
    // The descriptor is writable almost always, so the write notifier stays on only while POLLOUT
    // is wanted; otherwise it would fire on every pass of the loop.
    const int wanted = sd_bus_get_events(bus_);
    writable_->setEnabled(wanted > 0 && (wanted & POLLOUT));
    std::uint64_t until = 0;
    // sd-bus reports an absolute CLOCK_MONOTONIC time in microseconds, or UINT64_MAX when there is
    // no deadline.
    if (sd_bus_get_timeout(bus_, &until) >= 0 && until != UINT64_MAX) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::uint64_t nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
                                    static_cast<std::uint64_t>(now.tv_nsec) / 1000;
        // Rounded up to whole milliseconds: 1500 µs left gives (1500 + 999) / 1000 = 2 ms. A
        // deadline already past gives 0, so Process runs on the next turn of the loop.
        timeout_.start(until > nowUs ? static_cast<int>((until - nowUs + 999) / 1000) : 0);
    } else {
        timeout_.stop();
    }
}

void SniTrayIcon::WaitToWrite() {
    // A message the socket did not take at once goes out when it can.
    const int wanted = sd_bus_get_events(bus_);
    if (wanted > 0 && (wanted & POLLOUT)) writable_->setEnabled(true);
}

// An empty function is dropped. Because `this` is the context, an event still pending when the
// icon is destroyed does not run.
void SniTrayIcon::Later(std::function<void()> event) {
    // Outside the bus's handling: the event may open a menu or a window.
    if (event) QTimer::singleShot(0, this, std::move(event));
}

// On an error reply the name was not granted and nothing is registered, so the icon stays unseen.
// Otherwise the watcher is asked to take the item by its bus name, and its answer is not awaited.
// This runs inside Process, which sends the call out.
int SniTrayIcon::NameAcquired(sd_bus_message* reply, void* self, sd_bus_error*) {
    auto* icon = static_cast<SniTrayIcon*>(self);
    if (sd_bus_message_is_method_error(reply, nullptr)) return 0;
    sd_bus_call_method_async(icon->bus_, nullptr, "org.kde.StatusNotifierWatcher",
                             "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                             "RegisterStatusNotifierItem", nullptr, nullptr, "s",
                             icon->name_.c_str());
    return 0;
}

// Repeating the shown frame sends nothing. The new frame_ reaches the host through IconName or
// IconPixmap when it reads them.
void SniTrayIcon::ShowFrame(int frame) {
    if (frame == frame_) return;
    frame_ = frame;
    // The host asks for the new name (or picture) when it is told.
    sd_bus_emit_signal(bus_, kItemPath, kItemInterface, "NewIcon", nullptr);
    WaitToWrite();
}

// Signals on every call, even when the text did not change.
void SniTrayIcon::SetToolTip(const std::string& text) {
    toolTip_ = text;
    sd_bus_emit_signal(bus_, kItemPath, kItemInterface, "NewToolTip", nullptr);
    WaitToWrite();
}

// In order, the arguments are: the app name; replaces id 0, for a new notification; kAppId as the
// icon; the summary; the body; no actions; one hint, "desktop-entry"; and the timeout in ms.
void SniTrayIcon::ShowBalloon(const std::string& title, const std::string& text, int ms) {
    // A D-Bus tray's balloon is the desktop's notification.
    sd_bus_call_method_async(bus_, nullptr, "org.freedesktop.Notifications",
                             "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                             "Notify", nullptr, nullptr, "susssasa{sv}i", "Kestrova", 0u, kAppId,
                             title.c_str(), text.c_str(), 0, 1, "desktop-entry", "s", kAppId, ms);
    // Sends the call right away instead of waiting for the next notifier.
    Process();
}

// With installed icons the array is empty, so the host uses IconName. Otherwise it holds a single
// 22 by 22 picture.
int SniTrayIcon::AppendPixmap(sd_bus_message* reply) const {
    int r = sd_bus_message_open_container(reply, 'a', "(iiay)");
    if (r >= 0 && !namedIcons_) {
        // The + 1 skips past the rest picture held at index 0.
        const QByteArray& bytes = pixmaps_[static_cast<std::size_t>(frame_ + 1)];
        r = sd_bus_message_open_container(reply, 'r', "iiay");
        if (r >= 0) r = sd_bus_message_append(reply, "ii", kPixmapSize, kPixmapSize);
        if (r >= 0)
            r = sd_bus_message_append_array(reply, 'y', bytes.constData(),
                                            static_cast<std::size_t>(bytes.size()));
        if (r >= 0) r = sd_bus_message_close_container(reply);
    }
    if (r >= 0) r = sd_bus_message_close_container(reply);
    return r;
}

int SniTrayIcon::ItemProperty(sd_bus*, const char*, const char*, const char* property,
                              sd_bus_message* reply, void* self, sd_bus_error*) {
    const auto* icon = static_cast<const SniTrayIcon*>(self);
    // Every property is answered from this one chain of name compares.
    const std::string name = property;
    if (name == "Category") return sd_bus_message_append(reply, "s", "Communications");
    if (name == "Id") return sd_bus_message_append(reply, "s", "kestrova");
    if (name == "Title") return sd_bus_message_append(reply, "s", "Kestrova");
    if (name == "Status") return sd_bus_message_append(reply, "s", "Active");
    if (name == "WindowId") return sd_bus_message_append(reply, "i", 0);
    // Empty when pictures are sent, so the host falls back to IconPixmap.
    if (name == "IconName")
        return sd_bus_message_append(reply, "s",
                                     icon->namedIcons_ ? IconNameOf(icon->frame_).c_str() : "");
    if (name == "IconPixmap") return icon->AppendPixmap(reply);
    // A count of 0 writes an empty array.
    if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap")
        return sd_bus_message_append(reply, "a(iiay)", 0);
    // The tooltip's title is the program's name; the figures are its text.
    if (name == "ToolTip")
        return sd_bus_message_append(reply, "(sa(iiay)ss)", "", 0,
                                     icon->toolTip_.empty() ? "" : "Kestrova",
                                     icon->toolTip_.c_str());
    if (name == "ItemIsMenu") return sd_bus_message_append(reply, "b", 0);
    if (name == "Menu") return sd_bus_message_append(reply, "o", kMenuPath);
    return sd_bus_message_append(reply, "s", "");  // the theme path, overlay and attention
}

// Only Activate and ContextMenu trigger anything; every method gets an empty reply. Activate's
// coordinates are not read.
int SniTrayIcon::ItemMethod(sd_bus_message* call, void* self, sd_bus_error*) {
    auto* icon = static_cast<SniTrayIcon*>(self);
    const std::string member = sd_bus_message_get_member(call);
    if (member == "Activate") {
        icon->Later(icon->events_.activated);
    } else if (member == "ContextMenu") {
        int x = 0;
        int y = 0;
        sd_bus_message_read(call, "ii", &x, &y);
        // x and y are copied into the deferred call, because the message is gone by the time it
        // runs.
        if (icon->events_.menuAt) icon->Later([icon, x, y] { icon->events_.menuAt(x, y); });
    }
    return sd_bus_reply_method_return(call, nullptr);
}

// The fallback covers IconThemePath, the only property left, with an empty array.
int SniTrayIcon::MenuProperty(sd_bus*, const char*, const char*, const char* property,
                              sd_bus_message* reply, void*, sd_bus_error*) {
    const std::string name = property;
    if (name == "Version") return sd_bus_message_append(reply, "u", 3u);
    if (name == "TextDirection") return sd_bus_message_append(reply, "s", "ltr");
    if (name == "Status") return sd_bus_message_append(reply, "s", "normal");
    return sd_bus_message_append(reply, "as", 0);
}

// Id 0 is the root; ids 1 to n map to menu_[id - 1]; any other id gets an empty dict. For example,
// with 3 entries, id 2 reads menu_[1] and id 4 gets nothing. An entry with no text becomes a
// separator.
int SniTrayIcon::AppendMenuProperties(sd_bus_message* reply, int id) {
    int r = sd_bus_message_open_container(reply, 'a', "{sv}");
    if (id == 0) {
        if (r >= 0) r = AppendEntry(reply, "children-display", "s", "submenu");
    } else if (id > 0 && static_cast<std::size_t>(id) <= menu_.size()) {
        const TrayMenuEntry& entry = menu_[static_cast<std::size_t>(id - 1)];
        if (entry.text.empty()) {
            if (r >= 0) r = AppendEntry(reply, "type", "s", "separator");
        } else {
            const std::string label = MenuLabel(entry.text);
            // The "b" basic type is written from an int.
            const int enabled = entry.enabled ? 1 : 0;
            if (r >= 0) r = AppendEntry(reply, "label", "s", label.c_str());
            if (r >= 0) r = AppendEntry(reply, "enabled", "b", &enabled);
            if (r >= 0 && !entry.shortcut.empty()) r = AppendShortcut(reply, entry.shortcut);
        }
    }
    if (r >= 0) r = sd_bus_message_close_container(reply);
    return r;
}

// Writes (id, properties, children). Children are listed only when asked, and each child is
// written with children set to false, so the layout is at most two levels deep.
int SniTrayIcon::AppendMenuItem(sd_bus_message* reply, int id, bool children) {
    int r = sd_bus_message_open_container(reply, 'r', "ia{sv}av");
    if (r >= 0) r = sd_bus_message_append(reply, "i", id);
    if (r >= 0) r = AppendMenuProperties(reply, id);
    if (r >= 0) r = sd_bus_message_open_container(reply, 'a', "v");
    for (std::size_t i = 0; children && r >= 0 && i < menu_.size(); ++i) {
        // Each child is wrapped in its own variant, as the "av" array requires.
        r = sd_bus_message_open_container(reply, 'v', "(ia{sv}av)");
        if (r >= 0) r = AppendMenuItem(reply, static_cast<int>(i + 1), false);
        if (r >= 0) r = sd_bus_message_close_container(reply);
    }
    if (r >= 0) r = sd_bus_message_close_container(reply);
    if (r >= 0) r = sd_bus_message_close_container(reply);
    return r;
}

// One method-return is built for every member and sent here, so the handler returns 1 once it has
// gone out, or else the negative code.
int SniTrayIcon::MenuMethod(sd_bus_message* call, void* self, sd_bus_error*) {
    auto* icon = static_cast<SniTrayIcon*>(self);
    const std::string member = sd_bus_message_get_member(call);
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(call, &reply);
    if (r < 0) return r;
    if (member == "GetLayout") {
        int parent = 0;
        // Only the parent id is read; the depth and property names that follow are ignored. Parent
        // 0 gives the root with every entry, while parent 2 gives entry 2 alone.
        sd_bus_message_read(call, "i", &parent);
        // The entries as they stand now; their numbers are what Event names later.
        if (parent == 0 && icon->events_.menu) icon->menu_ = icon->events_.menu();
        // The layout revision is always 1.
        r = sd_bus_message_append(reply, "u", 1u);
        if (r >= 0) r = icon->AppendMenuItem(reply, parent, parent == 0);
    } else if (member == "GetGroupProperties") {
        std::vector<int> ids;
        const void* data = nullptr;
        std::size_t size = 0;
        // The array arrives as bytes, so size / 4 ints are read: 12 bytes give 3 ids.
        if (sd_bus_message_read_array(call, 'i', &data, &size) >= 0)
            ids.assign(static_cast<const int*>(data), static_cast<const int*>(data) + size / 4);
        // An empty list means all ids, from 0 to n.
        if (ids.empty())
            for (std::size_t i = 0; i <= icon->menu_.size(); ++i)
                ids.push_back(static_cast<int>(i));
        r = sd_bus_message_open_container(reply, 'a', "(ia{sv})");
        for (int id : ids) {
            if (r >= 0) r = sd_bus_message_open_container(reply, 'r', "ia{sv}");
            if (r >= 0) r = sd_bus_message_append(reply, "i", id);
            if (r >= 0) r = icon->AppendMenuProperties(reply, id);
            if (r >= 0) r = sd_bus_message_close_container(reply);
        }
        if (r >= 0) r = sd_bus_message_close_container(reply);
    } else if (member == "GetProperty") {
        // Any id and any name get an empty string.
        r = sd_bus_message_append(reply, "v", "s", "");
    } else if (member == "Event") {
        int id = 0;
        const char* event = "";
        // Only "clicked" on ids 1 to n runs the entry's callback. Other events, id 0 and
        // out-of-range ids are ignored.
        sd_bus_message_read(call, "is", &id, &event);
        if (std::string(event) == "clicked" && id > 0 &&
            static_cast<std::size_t>(id) <= icon->menu_.size())
            icon->Later(icon->menu_[static_cast<std::size_t>(id - 1)].chosen);
    } else if (member == "EventGroup") {
        // Each (isvu) struct is entered, its id and event are read, its data and timestamp are
        // skipped, and then the struct is left.
        if (sd_bus_message_enter_container(call, 'a', "(isvu)") > 0) {
            while (sd_bus_message_enter_container(call, 'r', "isvu") > 0) {
                int id = 0;
                const char* event = "";
                sd_bus_message_read(call, "is", &id, &event);
                if (std::string(event) == "clicked" && id > 0 &&
                    static_cast<std::size_t>(id) <= icon->menu_.size())
                    icon->Later(icon->menu_[static_cast<std::size_t>(id - 1)].chosen);
                sd_bus_message_skip(call, "vu");
                sd_bus_message_exit_container(call);
            }
        }
        // Replies with an empty list of ids that failed.
        r = sd_bus_message_append(reply, "ai", 0);
    } else if (member == "AboutToShow") {
        // False means the host does not need to fetch the layout again; AboutToShowGroup answers
        // with two empty arrays.
        r = sd_bus_message_append(reply, "b", 0);
    } else if (member == "AboutToShowGroup") {
        r = sd_bus_message_append(reply, "aiai", 0, 0);
    }
    // A null bus sends the reply on the bus its message came from.
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r < 0 ? r : 1;
}

}  // namespace kestrova
