#include "RecordingNotificationServer.h"

void RecordingNotificationServer::notify(const DesktopNotification& notification, Shown shown)
{
    const uint id = notification.replacesId != 0 ? notification.replacesId : m_nextId++;
    m_shown.append({ id, notification });
    shown(id);
}
