#pragma once

#include "Veyrune/Platform/Notifications/NotificationServer.h"

#include <QList>

// The desktop's notification server in screen tests: it takes every
// notification, keeps what was shown and closed, and lets a test answer one
// as the user would (click it, press one of its buttons).
class RecordingNotificationServer : public NotificationServer
{
    Q_OBJECT

public:
    struct ShownNotification
    {
        uint serverId;
        DesktopNotification notification;
    };

    void notify(const DesktopNotification& notification, Shown shown) override;
    void close(uint serverId) override { m_closed.append(serverId); }

    const QList<ShownNotification>& shownNotifications() const { return m_shown; }
    const QList<uint>& closed() const { return m_closed; }
    // "default" for a click on the notification, else the button's identifier.
    void answer(uint serverId, const QString& actionKey) { Q_EMIT actionInvoked(serverId, actionKey); }

private:
    QList<ShownNotification> m_shown;
    QList<uint> m_closed;
    uint m_nextId = 1;
};
