#include "BackendJson.h"

#include "Veyrune/Platform/Foundation/Iso8601.h"

#include <QTimeZone>

namespace BackendJson {

QString writeDate(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> readDate(const QString& text)
{
    if (const auto withOffset = Iso8601::parse(text))
        return withOffset;
    return Iso8601::parse(text + u'Z');
}

} // namespace BackendJson
