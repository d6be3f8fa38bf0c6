#pragma once

#include "SyncContext.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QCoro/QCoroTask>
#include <QUuid>
#include <QVariantList>

#include <functional>

// Small helpers the pull and the direct calls share.
namespace SyncQueries {

QVariantList idValues(const QList<QUuid>& ids);

// A read of `table` for the context's user: cancellable, and bounded below by
// the context's lower bound on `dateColumn` when there is one. A full pull
// sends no lower bound at all.
QueryBuilder read(
    SyncContext& context, const QString& table, const QString& columns, const QString& dateColumn = {});

// Rows of a query whose ids go in an "in" filter, sent in chunks so that no URL
// grows with the store. An empty id list sends nothing. Any failed chunk fails
// the whole read: part of a list is never taken for all of it.
template <typename T>
QCoro::Task<BackendResult<QList<T>>> readChunked(
    std::function<QueryBuilder()> makeQuery, QString column, QList<QUuid> ids, int chunkSize)
{
    QList<T> rows;
    for (qsizetype start = 0; start < ids.size(); start += chunkSize) {
        QueryBuilder query = makeQuery();
        query.in(column, idValues(ids.mid(start, chunkSize)));
        BackendResult<QList<T>> chunk = co_await query.template decodeRows<T>();
        if (!chunk)
            co_return chunk.error();
        rows.append(std::move(chunk).value());
    }
    co_return rows;
}

} // namespace SyncQueries
