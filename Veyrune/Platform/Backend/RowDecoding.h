#pragma once

#include "BackendHttp.h"
#include "BackendJson.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

// How the rows of a response become records of type T (QueryBuilder::decodeRows).
// This form reads the text as a JSON document and hands each row to
// `T::fromJson(QJsonObject)`. The records layer specialises it for the records
// it describes field by field, which it reads straight from the bytes: a pull
// of tens of thousands of rows spent more on the document than on the records.
// Either way a row that does not decode is skipped with a log line, and text
// that is no list of rows is an error, never an empty list.
template <typename T>
struct RowDecoding
{
    static Result<QList<T>> decode(QByteArray text, const QString& source)
    {
        const BackendResult<QJsonValue> json = BackendHttp::parseJson(text);
        if (!json)
            return Error { json.error().message };
        if (json->isNull())
            return QList<T> {};
        if (!json->isArray())
            return Error { QStringLiteral("Expected a list of rows.") };
        return BackendJson::decodeRows<T>(json->toArray(), source);
    }
};
