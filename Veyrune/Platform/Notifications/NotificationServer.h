#pragma once

#include "NotificationCategory.h"

#include <QObject>

#include <functional>
#include <optional>

// One notification as the desktop's notification server takes it.
struct DesktopNotification
{
    // The server's id of a notification this one replaces on screen; 0 for none.
    uint replacesId = 0;
    QString summary;
    // Plain text; a server that reads markup gets it escaped.
    QString body;
    QList<NotificationAction> actions;
    bool sound = false;
};

// The desktop's notification server: shows notifications and reports what the
// user did with them. The freedesktop implementation talks D-Bus; tests fake it.
class NotificationServer : public QObject
{
    Q_OBJECT

public:
    using Shown = std::function<void(std::optional<uint> serverId)>;

    using QObject::QObject;

    // Shows the notification; `shown` gets the server's id, or none when the
    // server is not there or refused it.
    virtual void notify(const DesktopNotification& notification, Shown shown) = 0;
    virtual void close(uint serverId) = 0;

Q_SIGNALS:
    // "default" for a click on the notification itself, else an action's identifier.
    void actionInvoked(uint serverId, const QString& actionKey);
    void closed(uint serverId);
};
