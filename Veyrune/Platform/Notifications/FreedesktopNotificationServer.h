#pragma once

#include "NotificationServer.h"

#include <QDBusConnection>

// The desktop's notification server over D-Bus (org.freedesktop.Notifications),
// with action buttons. Signals are taken only from the bus name's owner.
// Whether the server reads markup is asked again whenever the name changes
// hands (a server that starts after the program, or a new one), and a body
// goes out escaped while no server has answered.
class FreedesktopNotificationServer : public NotificationServer
{
    Q_OBJECT

public:
    explicit FreedesktopNotificationServer(
        const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    void notify(const DesktopNotification& notification, Shown shown) override;
    void close(uint serverId) override;

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString& actionKey);
    void onNotificationClosed(uint serverId, uint reason);

private:
    enum class Body { Plain, Escaped };

    void askCapabilities();
    void send(const DesktopNotification& notification, const Shown& shown, Body body);

    QDBusConnection m_bus;
    // Unknown until the name's current owner has answered; notifications wait
    // for the answer, because a server that reads markup needs the body escaped.
    std::optional<bool> m_readsMarkup;
    bool m_asking = false;
    QList<std::pair<DesktopNotification, Shown>> m_waiting;
};
