#pragma once

#include "NotificationServer.h"

#include <QDBusConnection>

// The desktop's notification server over D-Bus (org.freedesktop.Notifications),
// with action buttons. Signals are taken only from the bus name's owner.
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
    void askCapabilities();
    void send(const DesktopNotification& notification, const Shown& shown);

    QDBusConnection m_bus;
    // Unknown until the server has answered; notifications wait for the answer,
    // because a server that reads markup needs the body escaped.
    std::optional<bool> m_readsMarkup;
    QList<std::pair<DesktopNotification, Shown>> m_waiting;
};
