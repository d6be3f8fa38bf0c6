#include "FreedesktopNotificationServer.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
constexpr QStringView logTag = u"[NotificationServer]";

QStringList actionList(const QList<NotificationAction>& actions)
{
    // A click on the notification itself answers with "default".
    QStringList list { QStringLiteral("default"), QStringLiteral("Open") };
    for (const NotificationAction& action : actions)
        list << action.identifier << action.title;
    return list;
}

QVariantMap hints(const DesktopNotification& notification)
{
    QVariantMap hints { { QStringLiteral("desktop-entry"), QStringLiteral("veyrune") } };
    if (notification.sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);
    return hints;
}

} // namespace

FreedesktopNotificationServer::FreedesktopNotificationServer(const QDBusConnection& bus, QObject* parent)
    : NotificationServer(parent)
    , m_bus(bus)
{
    // QDBusConnection::connect takes only a slot signature; naming the service
    // makes the bus deliver these signals only from the name's owner.
    m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
        SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
        SLOT(onNotificationClosed(uint, uint)));
    auto* owners = new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owners, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        m_readsMarkup.reset();
        askCapabilities();
    });
    askCapabilities();
}

void FreedesktopNotificationServer::askCapabilities()
{
    m_asking = true;
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<QStringList> reply = *finished;
        finished->deleteLater();
        m_asking = false;
        // No answer is no knowledge: the next notification asks again, and
        // these go out escaped, in case a server starts to take them.
        if (!reply.isError())
            m_readsMarkup = reply.value().contains(QStringLiteral("body-markup"));
        const Body body = m_readsMarkup.value_or(true) ? Body::Escaped : Body::Plain;
        const auto waiting = std::exchange(m_waiting, {});
        for (const auto& [notification, shown] : waiting)
            send(notification, shown, body);
    });
}

void FreedesktopNotificationServer::notify(const DesktopNotification& notification, Shown shown)
{
    if (!m_readsMarkup) {
        m_waiting.append({ notification, std::move(shown) });
        if (!m_asking)
            askCapabilities();
        return;
    }
    send(notification, shown, *m_readsMarkup ? Body::Escaped : Body::Plain);
}

void FreedesktopNotificationServer::send(
    const DesktopNotification& notification, const Shown& shown, Body form)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    const QString body = form == Body::Escaped ? notification.body.toHtmlEscaped() : notification.body;
    call << QStringLiteral("Veyrune") << notification.replacesId << QStringLiteral("veyrune")
         << notification.summary << body << actionList(notification.actions) << hints(notification) << -1;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [shown](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<uint> reply = *finished;
        finished->deleteLater();
        if (reply.isError()) {
            Log::line(logTag, Log::Marker::Failed, QStringLiteral("Notify: %1").arg(reply.error().message()));
            shown(std::nullopt);
            return;
        }
        shown(reply.value());
    });
}

void FreedesktopNotificationServer::close(uint serverId)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification"));
    call << serverId;
    m_bus.asyncCall(call);
}

void FreedesktopNotificationServer::onActionInvoked(uint serverId, const QString& actionKey)
{
    Q_EMIT actionInvoked(serverId, actionKey);
}

void FreedesktopNotificationServer::onNotificationClosed(uint serverId, uint)
{
    Q_EMIT closed(serverId);
}
