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

QueryBuilder read(SyncContext& context, const QString& table, const QString& columns)
{
    QueryBuilder query = context.client.from(table);
    query.select(columns).cancelledBy(context.cancel);
    return query;
}

QueryBuilder readChangedSince(
    SyncContext& context, const QString& table, const QString& columns, std::optional<qint64> since)
{
    QueryBuilder query = read(context, table, columns);
    if (since)
        query.gte(StampColumn, *since);
    query.order(StampColumn, QueryBuilder::Order::Ascending);
    return query;
}

QueryBuilder readChanged(SyncContext& context, const QString& table, const QString& columns)
{
    return readChangedSince(context, table, columns, context.since);
}

QueryBuilder readOwnChangedSince(SyncContext& context, const QString& table, const SyncWatermark& watermark)
{
    QueryBuilder query = readChangedSince(context, table, QStringLiteral("*"), watermark.stored());
    query.eq(QStringLiteral("user_id"), context.userId);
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

QCoro::Task<BackendResult<QList<ProfileRecord>>> readProfiles(BackendClient& client, QList<QUuid> ids)
{
    if (ids.isEmpty())
        co_return QList<ProfileRecord> {};
    QueryBuilder query = client.from(QStringLiteral("profiles"));
    query.select(QStringLiteral("id,display_name,email,profile_picture_url"))
        .in(QStringLiteral("id"), idValues(ids.mid(0, IdChunkSize)));
    co_return co_await query.decodeRows<ProfileRecord>();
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
    QueryBuilder query = readChanged(context, table, QStringLiteral("id,deleted_at"));
    query.is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::NotNull);
    co_return bounded(context, co_await query.decodeRows<DeletedRowDTO>());
}

QCoro::Task<BackendResult<QList<LoggedDeletionDTO>>> readLoggedDeletions(
    SyncContext& context, QStringList tables, std::optional<qint64> since)
{
    QueryBuilder query = readChangedSince(
        context, QStringLiteral("sync_deletions"), QStringLiteral("table_name,row_key,deleted_at"), since);
    QVariantList names;
    for (const QString& table : tables)
        names.append(table);
    query.in(QStringLiteral("table_name"), names);
    co_return co_await query.decodeRows<LoggedDeletionDTO>();
}

} // namespace SyncQueries
