#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A desktop notification server for tests: registers org.freedesktop.Notifications
// on the session bus over a connection of its own, records what it is asked to
// show and close, and sends the signals a user's clicks would.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown
    {
        uint id;
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    explicit FakeNotificationService(QStringList capabilities
        = { QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup") });
    ~FakeNotificationService() override;

    // False when there is no session bus or the name is taken.
    bool start();

    const QList<Shown>& shown() const { return m_shown; }
    const QList<uint>& closed() const { return m_closed; }

    void click(uint id, const QString& actionKey = QStringLiteral("default"));
    void dismiss(uint id);

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
        const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QString m_connectionName;
    QStringList m_capabilities;
    QList<Shown> m_shown;
    QList<uint> m_closed;
    uint m_nextId = 100;
};
