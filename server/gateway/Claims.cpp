#include "Claims.h"

#include <QJsonDocument>

Claims Claims::fromJson(const QJsonObject& claims)
{
    return Claims {
        claims.value(u"role").toString(),
        claims.value(u"sub").toString(),
        claims.value(u"email").toString(),
        QJsonDocument(claims).toJson(QJsonDocument::Compact),
    };
}
