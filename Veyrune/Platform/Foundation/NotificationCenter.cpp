#include "NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter* instance = [] {
        auto* center = new NotificationCenter;
        if (QCoreApplication::instance())
            center->moveToThread(QCoreApplication::instance()->thread());
        return center;
    }();
    return *instance;
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    Notification notification { name, object, userInfo };
    if (QThread::currentThread() == thread()) {
        Q_EMIT posted(notification);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, notification] { Q_EMIT posted(notification); }, Qt::QueuedConnection);
}

QMetaObject::Connection NotificationCenter::observe(
    const QString& name, QObject* owner, std::function<void(const Notification&)> handler)
{
    return connect(this, &NotificationCenter::posted, owner,
        [name, handler = std::move(handler)](const Notification& notification) {
            if (notification.name == name)
                handler(notification);
        });
}
