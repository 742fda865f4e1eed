/*
 * Follows whether the session has a D-Bus StatusNotifier host, an X11 XEmbed tray, or neither, and
 * builds the matching icon. The constructor sets up the X11 side through XFixes selection events
 * on a hidden window; Start adds the D-Bus side once the bus is connected. Both sides keep a flag
 * of their host, count each host that appears in arrivals_, and report through Changed, which
 * folds the reports of one event-loop pass into a single call of the OnChange callback. MakeIcon
 * asks Current at that moment, so it follows the latest answers.
 */
#include "platform/gui/tray_host_watch.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "platform/gui/sni_tray_icon.h"
#include "platform/gui/x11_tray_icon.h"

namespace kestrova {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

// Null when no application exists or it does not run on X11; then the X11 side is never set up,
// xfixesSelectionEvent_ stays −1 and the event filter ignores everything.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

TrayHostWatch::TrayHostWatch() {
    if (xcb_connection_t* c = X11Connection()) {
        xcb_screen_t* screen = nullptr;
        int number = 0;
        if (const char* display = std::getenv("DISPLAY")) {
            // ":0.1" names screen 1; trays own the selection of their screen.
            const char* dot = std::strrchr(display, '.');
            const char* colon = std::strrchr(display, ':');
            // The dot must follow the last colon: "host.lan:0" has its dot before the colon and
            // keeps screen 0.
            if (dot && colon && dot > colon) number = std::atoi(dot + 1);
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        // A screen number past the last screen leaves rem at 0, so screen stays null and the X11
        // side is not set up.
        for (int i = 0; it.rem && i < number; ++i) xcb_screen_next(&it);
        if (it.rem) screen = it.data;
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(number);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
            nullptr);
        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
        if (atom && screen && xfixes && xfixes->present) {
            root_ = screen->root;
            traySelection_ = atom->atom;
            // The XFixes selection-notify code is the extension's first event number plus its
            // offset.
            xfixesSelectionEvent_ = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
            // The XFixes protocol needs the client to announce its version before any other XFixes
            // request; the reply itself is unused.
            free(xcb_xfixes_query_version_reply(
                c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
                nullptr));
            // A window of our own receives the events; the root window would do as well.
            const xcb_window_t window = xcb_generate_id(c);
            // A 1×1 input-only child of the root, never mapped.
            xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_xfixes_select_selection_input(
                c, window, traySelection_,
                XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                    XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                    XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            xcb_flush(c);
            QCoreApplication::instance()->installNativeEventFilter(this);
            // Read once now, so a tray already running counts as an arrival.
            AskX11Owner();
        }
        free(atom);
    }
}

void TrayHostWatch::Start(const QDBusConnection& bus) {
    // A disconnected bus or a second call is ignored.
    if (!bus.isConnected() || dbusWatch_) return;
    bus_ = bus;
    dbusWatch_ = new QDBusServiceWatcher(kWatcherService, bus_,
                                         QDBusServiceWatcher::WatchForOwnerChange, this);
    // A new owner sets newWatcher_, so its next positive answer counts as an arrival even if a
    // host was already known.
    connect(dbusWatch_, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        newWatcher_ = true;
        AskStatusNotifier();
    });
    // A host that registers or leaves while the watcher stays.
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus_.connect(kWatcherService, kWatcherPath, kWatcherInterface, QString::fromLatin1(signal),
                     this, SLOT(AskStatusNotifier()));
    AskStatusNotifier();
}

TrayHostWatch::~TrayHostWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

TrayHost::Kind TrayHostWatch::Current() const {
    // Qt prefers the D-Bus tray when both are there, and so do we.
    if (statusNotifierHost_) return Kind::StatusNotifier;
    if (xembedHost_) return Kind::XEmbed;
    return Kind::None;
}

void TrayHostWatch::AskStatusNotifier() {
    // Asked without waiting: a watcher that hangs never holds up the window; with no watcher
    // the bus answers with an error, which means no host.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    ask << kWatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(ask, 5000), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *done;
        // A D-Bus error (no watcher, or the 5000 ms timeout) counts the same as a reply of false.
        const bool host = !reply.isError() && reply.value().variant().toBool();
        // Example: a shell restarts, its watcher answers true while statusNotifierHost_ is still
        // true; newWatcher_ makes it an arrival. newWatcher_ is cleared only on a true answer, so
        // a watcher that first reports no host still counts its later host.
        const bool arrived = host && (!statusNotifierHost_ || newWatcher_);
        if (host) newWatcher_ = false;
        if (arrived) ++arrivals_;
        if (host != statusNotifierHost_ || arrived) {
            statusNotifierHost_ = host;
            Changed();
        }
    });
}

void TrayHostWatch::AskX11Owner() {
    xcb_connection_t* c = X11Connection();
    if (!c) return;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, traySelection_), nullptr);
    // A failed request is read as no owner.
    const std::uint32_t window = owner ? owner->owner : XCB_NONE;
    free(owner);
    const bool host = window != XCB_NONE;
    // A different owner window, such as a restarted tray, counts as an arrival even when a tray
    // was already present.
    const bool arrived = host && window != xembedOwner_;
    xembedOwner_ = window;
    if (arrived) ++arrivals_;
    if (host != xembedHost_ || arrived) {
        xembedHost_ = host;
        Changed();
    }
}

bool TrayHostWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (xfixesSelectionEvent_ < 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events sent by another client; masking it keeps those too.
    if ((event->response_type & 0x7F) != xfixesSelectionEvent_) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection == traySelection_) {
        // Asked after the event is handled: a round trip to the server from inside Qt's event
        // handling could read events out of order.
        QTimer::singleShot(0, this, &TrayHostWatch::AskX11Owner);
    }
    // Never consumes the event, so Qt still handles it.
    return false;
}

std::unique_ptr<TrayIcon> TrayHostWatch::MakeIcon(TrayIconEvents events) {
    switch (Current()) {
        case Kind::StatusNotifier:
            return SniTrayIcon::Register(std::move(events));
        case Kind::XEmbed:
            // Reached only after an XEmbed owner was seen, which needs the selection and root set
            // up in the constructor.
            return X11TrayIcon::Dock(root_, traySelection_, std::move(events));
        case Kind::None:
            break;
    }
    return nullptr;
}

void TrayHostWatch::Changed() {
    // Several reports in one pass, for example three D-Bus signals from a restarting shell, queue
    // one callback; the flag is cleared when it runs, so later changes queue another.
    if (changeQueued_) return;
    changeQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        changeQueued_ = false;
        if (changed_) changed_();
    });
}

}  // namespace kestrova
