#include "NotificationPayload.h"

namespace {

std::optional<QUuid> idOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::QUuid)
        return std::nullopt;
    const QUuid id = value.value<QUuid>();
    if (id.isNull())
        return std::nullopt;
    return id;
}

} // namespace

namespace NotificationPayload {

std::optional<QUuid> objectId(const Notification& notification)
{
    return idOf(notification.object);
}

std::optional<QUuid> infoId(const Notification& notification, const QString& key)
{
    return idOf(notification.userInfo.value(key));
}

std::optional<QString> infoText(const Notification& notification, const QString& key)
{
    const QVariant value = notification.userInfo.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace NotificationPayload
