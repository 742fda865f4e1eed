// A StatusNotifierWatcher for the tray tests, on the session bus it is started on: it says a
// host is registered, accepts items, and prints each item's registration and each new title
// of its tooltip, one line each ("registered <service>", "tooltip <title, lines joined by |>").
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>
#include <QTimer>
#include <cstdio>

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The tooltip's title and text from the item's ToolTip property, (sa(iiay)ss), as
// "title: text".
QString TitleOf(const QDBusArgument& argument) {
    QString iconName, title, text;
    argument.beginStructure();
    argument >> iconName;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0, height = 0;
        QByteArray bytes;
        argument.beginStructure();
        argument >> width >> height >> bytes;
        argument.endStructure();
    }
    argument.endArray();
    argument >> title >> text;
    argument.endStructure();
    return title + QStringLiteral(": ") + text;
}

class Watcher : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)

public:
    explicit Watcher(QObject* parent) : QDBusAbstractAdaptor(parent) {
        connect(&poll_, &QTimer::timeout, this, &Watcher::Poll);
        poll_.start(300);
    }
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }
    QStringList RegisteredStatusNotifierItems() const { return items_; }

public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
        // An item may name its object path instead of a bus name: the caller is the service.
        const QString name = service.startsWith(QLatin1Char('/')) ? message.service() : service;
        items_ << name;
        Say(QStringLiteral("registered ") + name);
        emit StatusNotifierItemRegistered(name);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    void Poll() {
        for (const QString& item : items_) {
            QDBusMessage get = QDBusMessage::createMethodCall(
                item, QStringLiteral("/StatusNotifierItem"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ToolTip");
            const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 2000);
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) continue;
            const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().first()).variant();
            QString title = TitleOf(qvariant_cast<QDBusArgument>(value));
            title.replace(QLatin1Char('\n'), QLatin1Char('|'));
            if (title != lastTitle_) {
                lastTitle_ = title;
                Say(QStringLiteral("tooltip ") + title);
            }
        }
    }

    QStringList items_;
    QString lastTitle_;
    QTimer poll_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QObject root;
    new Watcher(&root);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &root,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        Say(QStringLiteral("cannot own org.kde.StatusNotifierWatcher"));
        return 1;
    }
    Say(QStringLiteral("watching"));
    return QCoreApplication::exec();
}

#include "fake_sni_watcher.moc"
