#include "SyncQueries.h"

namespace SyncQueries {

QVariantList idValues(const QList<QUuid>& ids)
{
    QVariantList values;
    values.reserve(ids.size());
    for (const QUuid& id : ids)
        values.append(id);
    return values;
}

QueryBuilder read(
    SyncContext& context, const QString& table, const QString& columns, const QString& dateColumn)
{
    QueryBuilder query = context.client.from(table);
    query.select(columns).cancelledBy(context.cancel);
    if (!dateColumn.isEmpty() && context.lowerBound)
        query.gte(dateColumn, *context.lowerBound);
    return query;
}

} // namespace SyncQueries
