#pragma once

#include <QObject>
#include <QVariant>

#include <functional>

// One app-wide notification: a name ("OpenGoalDetail"), an optional object and userInfo.
struct Notification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;
};
Q_DECLARE_METATYPE(Notification)

// The app-wide notification centre. Observers are tied to an owner QObject and
// go away with it; delivery always happens on the main thread, also for posts
// made elsewhere.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    static NotificationCenter& defaultCenter();

    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});

    QMetaObject::Connection observe(
        const QString& name, QObject* owner, std::function<void(const Notification&)> handler);

Q_SIGNALS:
    void posted(const Notification& notification);
};
