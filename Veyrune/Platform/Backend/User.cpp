#include "User.h"

#include "Veyrune/Platform/Foundation/Iso8601.h"

std::optional<User> User::fromJson(const QJsonObject& object)
{
    const QUuid id = QUuid::fromString(object.value(QLatin1String("id")).toString());
    if (id.isNull())
        return std::nullopt;
    User user;
    user.id = id;
    user.email = object.value(QLatin1String("email")).toString();
    user.role = object.value(QLatin1String("role")).toString();
    user.aud = object.value(QLatin1String("aud")).toString();
    user.createdAt
        = Iso8601::parse(object.value(QLatin1String("created_at")).toString()).value_or(QDateTime());
    user.userMetadata = object.value(QLatin1String("user_metadata")).toObject();
    user.raw = object;
    return user;
}
