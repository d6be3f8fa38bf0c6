#pragma once

#include "FieldKeys.h"
#include "FieldText.h"
#include "JsonReader.h"
#include "JsonRows.h"
#include "JsonTextWriter.h"
#include "JsonWriter.h"
#include "KeyCollector.h"
#include "RowLayout.h"
#include "RowReader.h"

#include "Veyrune/Platform/Backend/RowDecoding.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// How backend rows travel as JSON. Every record lists its fields once, in a static
// `visit(self, visitor)` that hands each column key and field to the visitor; the
// readers (JsonReader, RowReader), the writers (JsonWriter, JsonTextWriter) and the
// key lists (KeyCollector, FieldKeys) are such visitors, so a record's keys are
// written in one place and its decoding and encoding cannot drift apart.
//
// Field types: QUuid, QString, qint64, double, bool, QDateTime, a text-to-text map
// (StringMap), a list of whole numbers (NumberList, an integer array column), and
// std::optional of each for nullable columns.
namespace RecordCoding {

template <typename T>
Result<T> decode(const QJsonObject& object)
{
    T record {};
    JsonReader reader(object, timestampsOf<T>());
    T::visit(record, reader);
    if (reader.error())
        return *reader.error();
    return record;
}

template <typename T>
QJsonObject encode(const T& record, AbsentOptional absent = AbsentOptional::WriteNull)
{
    JsonWriter writer(absent);
    T::visit(record, writer);
    return writer.object();
}

template <typename T>
QByteArray encodeText(const T& record)
{
    JsonTextWriter writer;
    T::visit(record, writer);
    return writer.text();
}

template <typename T>
QStringList keys()
{
    const T record {};
    KeyCollector collector;
    T::visit(record, collector);
    return collector.keys();
}

// Logs one row that could not be decoded; `source` names the table or view.
void logSkippedRow(QStringView source, qsizetype index, const QString& reason);

// Decodes every row of a response. A row that fails is skipped with a log line
// naming the source, its position and the reason, so that one bad row never costs
// the others.
template <typename T>
QList<T> decodeList(const QJsonArray& rows, QStringView source)
{
    QList<T> records;
    records.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonValue row = rows.at(i);
        if (!row.isObject()) {
            logSkippedRow(source, i, QStringLiteral("not a JSON object"));
            continue;
        }
        Result<T> record = T::fromJson(row.toObject());
        if (!record) {
            logSkippedRow(source, i, record.error().message);
            continue;
        }
        records.append(std::move(record).value());
    }
    return records;
}

// The same for a whole response body, which must be an array: anything else is an
// error, never an empty list, so that a broken response removes nothing.
template <typename T>
Result<QList<T>> decodeList(const QJsonValue& body, QStringView source)
{
    if (!body.isArray())
        return Error { QStringLiteral("The response from %1 is not a JSON array").arg(source) };
    return decodeList<T>(body.toArray(), source);
}

// Reads the current row of `rows` into `record`; `layout` is shared by the
// rows of one response.
template <typename T>
std::optional<Error> decodeRowInto(const JsonRows& rows, RowLayout& layout, T& record)
{
    layout.fill(rows, FieldKeys::of<T>());
    RowReader reader(layout, timestampsOf<T>());
    T::visit(record, reader);
    return reader.error();
}

// The current row of `rows` as a record.
template <typename T>
Result<T> decodeRow(const JsonRows& rows, RowLayout& layout)
{
    T record {};
    if (std::optional<Error> failed = decodeRowInto(rows, layout, record))
        return *failed;
    return record;
}

// Every row of a response's JSON text straight into records, skipping (and
// logging) a row that does not decode as decodeList does; text that is no
// JSON array of rows is an error, never an empty list.
template <typename T>
Result<QList<T>> decodeRows(QByteArray json, QStringView source)
{
    QList<T> records;
    JsonRows rows(std::move(json));
    RowLayout layout;
    while (rows.next()) {
        if (!rows.rowIsObject()) {
            logSkippedRow(source, rows.rowIndex(), QStringLiteral("not a JSON object"));
            continue;
        }
        // Read in its place in the list: a record of forty fields moved twice
        // per row showed in a first sync's profile.
        T& record = records.emplace_back();
        if (const std::optional<Error> failed = decodeRowInto(rows, layout, record)) {
            records.removeLast();
            logSkippedRow(source, rows.rowIndex(), failed->message);
        }
    }
    if (!rows.error().isEmpty())
        return Error { rows.error() };
    return records;
}

// Whether a record is described by its fields alone: its visit() lists every
// column its fromJson() reads. One that reads more (a nested list beside its
// fields) declares `static constexpr bool readsMoreThanItsFields = true;`.
template <typename T>
constexpr bool isFieldRecord()
{
    if constexpr (requires { T::readsMoreThanItsFields; })
        return !T::readsMoreThanItsFields;
    else if constexpr (requires { T::visit(std::declval<T&>(), std::declval<KeyCollector&>()); })
        return true;
    else
        return false;
}

template <typename T>
concept FieldRecord = isFieldRecord<T>();

} // namespace RecordCoding

// Every query's rows of such a record are read from the response's bytes.
template <RecordCoding::FieldRecord T>
struct RowDecoding<T>
{
    static Result<QList<T>> decode(QByteArray text, const QString& source)
    {
        return RecordCoding::decodeRows<T>(std::move(text), source);
    }
};
