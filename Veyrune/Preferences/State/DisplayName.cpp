#include "DisplayName.h"

#include <QStringList>

namespace DisplayName {

QString metadataName(const QJsonObject& metadata)
{
    for (const char* key : { "display_name", "name", "full_name", "user_name" }) {
        const QString name = metadata.value(QLatin1String(key)).toString().trimmed();
        if (!name.isEmpty())
            return name;
    }
    return {};
}

QString emailName(const QString& email)
{
    const QStringList pieces = email.split(u'@', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

std::optional<QString> settled(const std::optional<QString>& rowName, const QJsonObject& metadata,
    const QString& current, const QString& email)
{
    if (rowName && !rowName->isEmpty())
        return *rowName;
    if (const QString name = metadataName(metadata); !name.isEmpty())
        return name;
    if (current.isEmpty()) {
        if (const QString name = emailName(email); !name.isEmpty())
            return name;
    }
    return std::nullopt;
}

} // namespace DisplayName
