#include "FakeNotificationService.h"

#include <QUuid>

namespace {
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

FakeNotificationService::FakeNotificationService(QStringList capabilities)
    : m_connectionName(QStringLiteral("fake-notifications-") + QUuid::createUuid().toString(QUuid::Id128))
    , m_capabilities(std::move(capabilities))
{ }

FakeNotificationService::~FakeNotificationService()
{
    QDBusConnection bus(m_connectionName);
    bus.unregisterObject(objectPath);
    bus.unregisterService(serviceName);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool FakeNotificationService::start()
{
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    return bus.isConnected() && bus.registerService(serviceName)
        && bus.registerObject(
            objectPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
}

uint FakeNotificationService::Notify(const QString&, uint replacesId, const QString&, const QString& summary,
    const QString& body, const QStringList& actions, const QVariantMap& hints, int)
{
    const uint id = replacesId != 0 ? replacesId : m_nextId++;
    m_shown.append({ id, replacesId, summary, body, actions, hints });
    return id;
}

void FakeNotificationService::CloseNotification(uint id)
{
    m_closed.append(id);
    Q_EMIT NotificationClosed(id, 3);
}

QStringList FakeNotificationService::GetCapabilities()
{
    return m_capabilities;
}

void FakeNotificationService::click(uint id, const QString& actionKey)
{
    Q_EMIT ActionInvoked(id, actionKey);
}

void FakeNotificationService::dismiss(uint id)
{
    Q_EMIT NotificationClosed(id, 2);
}
