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

QList<QUuid> idRangeStarts(int count)
{
    QList<QUuid> starts;
    for (int range = 1; range < count; ++range)
        starts.append(QUuid(uint(range * 256 / count) << 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    return starts;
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

QueryBuilder readOwnChangedSince(SyncContext& context, const QString& table, const SyncWatermark& watermark)
{
    QueryBuilder query = context.client.from(table);
    query.select(QStringLiteral("*"))
        .eq(QStringLiteral("user_id"), context.userId)
        .cancelledBy(context.cancel);
    if (const std::optional<QDateTime> bound = watermark.lowerBound())
        query.gte(QStringLiteral("updated_at"), *bound);
    query.order(QStringLiteral("updated_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last);
    return query;
}

std::function<QueryBuilder()> liveRows(SyncContext& context, QString table)
{
    return [&context, table] {
        QueryBuilder query = context.client.from(table);
        query.select(QStringLiteral("*")).cancelledBy(context.cancel);
        query.is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null);
        return query;
    };
}

QCoro::Task<BackendResult<QHash<QUuid, QString>>> readProfilePictures(
    SyncContext& context, QList<QUuid> authors)
{
    const std::function<QueryBuilder()> profiles = [&context] {
        QueryBuilder query = context.client.from(QStringLiteral("profiles"));
        query.select(QStringLiteral("id,profile_picture_url")).cancelledBy(context.cancel);
        return query;
    };
    const BackendResult<QList<ProfilePictureDTO>> rows = co_await readChunked<ProfilePictureDTO>(
        profiles, QStringLiteral("id"), std::move(authors), IdChunkSize);
    if (!rows)
        co_return rows.error();
    QHash<QUuid, QString> pictures;
    for (const ProfilePictureDTO& profile : *rows) {
        if (profile.profilePictureUrl)
            pictures.insert(profile.id, *profile.profilePictureUrl);
    }
    co_return pictures;
}

QCoro::Task<BackendResult<QList<DeletedRowDTO>>> readDeletions(SyncContext& context, QString table)
{
    QueryBuilder query = read(context, table, QStringLiteral("id,deleted_at"), QStringLiteral("updated_at"));
    query.is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::NotNull);
    co_return co_await rows<DeletedRowDTO>(query);
}

} // namespace SyncQueries
