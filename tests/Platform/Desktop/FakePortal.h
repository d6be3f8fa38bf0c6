#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QUuid>

// The desktop's settings portal as far as the light/dark preference goes,
// served on the session bus over a connection of its own, as another
// process would.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakePortal(uint colorScheme)
        : m_colorScheme(colorScheme)
        , m_connectionName(QStringLiteral("fake-portal-") + QUuid::createUuid().toString(QUuid::Id128))
    { }

    ~FakePortal() override
    {
        QDBusConnection bus(m_connectionName);
        bus.unregisterObject(ObjectPath);
        bus.unregisterService(ServiceName);
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    // False when there is no session bus or another portal owns the name.
    bool start()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
        return bus.isConnected() && bus.registerService(ServiceName)
            && bus.registerObject(
                ObjectPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    }

    void change(uint colorScheme)
    {
        m_colorScheme = colorScheme;
        Q_EMIT SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
            QDBusVariant(QVariant(colorScheme)));
    }

public Q_SLOTS:
    // Read wraps the value in one variant more, as the portal does.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        if (group != u"org.freedesktop.appearance" || key != u"color-scheme")
            return QDBusVariant(QVariant(0u));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(m_colorScheme))));
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    static inline const QString ServiceName = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString ObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");

    uint m_colorScheme;
    QString m_connectionName;
};
