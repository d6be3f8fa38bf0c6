#include "Claims.h"

#include <QJsonDocument>
#include <QUuid>

Claims Claims::fromJson(const QJsonObject& claims)
{
    return Claims {
        claims.value(u"role").toString(),
        claims.value(u"sub").toString(),
        claims.value(u"email").toString(),
        claims.value(u"session_id").toString(),
        QJsonDocument(claims).toJson(QJsonDocument::Compact),
        {},
    };
}

bool Claims::namesSession() const
{
    return !QUuid::fromString(subject).isNull() && !QUuid::fromString(sessionId).isNull();
}
