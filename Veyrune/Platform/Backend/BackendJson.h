#pragma once

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// Reading the backend's rows into the program's records.
namespace BackendJson {

// Records of type T (which offers `static Result<T> fromJson(const QJsonObject&)`)
// from a list of rows; a row that does not decode is skipped with a log line,
// so one bad row never costs the others.
template <typename T>
QList<T> decodeRows(const QJsonArray& rows, const QString& source)
{
    QList<T> records;
    records.reserve(rows.size());
    for (const QJsonValue& row : rows) {
        Result<T> record = T::fromJson(row.toObject());
        if (record)
            records.append(std::move(record).value());
        else
            Log::line(u"[Backend]", Log::Marker::Warning,
                QStringLiteral("Skipped a row of %1 that does not decode: %2")
                    .arg(source, record.error().message));
    }
    return records;
}

} // namespace BackendJson
