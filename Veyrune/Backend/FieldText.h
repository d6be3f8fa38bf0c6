#pragma once

#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

// The field types a record's visit() hands its visitors, beside the plain ones
// (QUuid, QString, qint64, double, bool, QDateTime), and the text forms every
// codec writes and reads them in.
namespace RecordCoding {

// A text-to-text map column and an integer array column.
using StringMap = QMap<QString, QString>;
using NumberList = QList<qint64>;

using ::uuidText;

// Accepts the hyphenated 36-character form in either letter case, nothing else.
std::optional<QUuid> parseUuid(const QString& text);

// ISO-8601 UTC text with milliseconds and "Z".
QString dateText(const QDateTime& date);

// Reads what the backend sends for a timestamp: any number of fractional digits,
// "Z" or any offset; text without an offset (the form "timestamp" columns return)
// is taken as UTC. A bare date without a time is refused.
std::optional<QDateTime> parseDate(const QString& text);

// Which timestamp texts a record's readers take. A table whose timestamps may
// come back as a bare date ("2024-05-03") declares
// `static constexpr Timestamps timestamps = Timestamps::OrBareDate;`, and such
// a date is read as the start of that day in UTC.
enum class Timestamps { WithTime, OrBareDate };

template <typename T>
constexpr Timestamps timestampsOf()
{
    if constexpr (requires { T::timestamps; })
        return T::timestamps;
    else
        return Timestamps::WithTime;
}

// parseDate(), and a bare date where `accepted` takes one, of a view: the
// response reader hands it text it has not made a string of.
std::optional<QDateTime> parseTimestamp(QStringView text, Timestamps accepted);

// "start_date" -> "startDate" for every key of the object; keys without an
// underscore stay as they are, leading and trailing underscores are kept.
QJsonObject convertFromSnakeCase(const QJsonObject& object);

} // namespace RecordCoding
