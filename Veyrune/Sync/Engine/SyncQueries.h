#pragma once

#include "SyncContext.h"
#include "SyncWatermark.h"

#include "Veyrune/Backend/ProfileRecords.h"
#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Backend/SyncReadRecords.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QStringList>
#include <QUuid>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// Small helpers the pull and the direct calls share.
namespace SyncQueries {

// Ids per "in" filter; longer lists go in several requests, so that no URL
// grows with the store.
inline constexpr int IdChunkSize = 150;

QVariantList idValues(const QList<QUuid>& ids);

// The column of the change order the server assigns to every synced row.
inline const QString StampColumn = QStringLiteral("sync_stamp");

// A read of `table` for the context's user, cancellable.
QueryBuilder read(SyncContext& context, const QString& table, const QString& columns);

// read(), bounded below by `since` on the server's change stamp and in its
// order (oldest change first); without `since` (a full read) unbounded.
QueryBuilder readChangedSince(
    SyncContext& context, const QString& table, const QString& columns, std::optional<qint64> since);

// readChangedSince() the running pull's watermark (`context.since`).
QueryBuilder readChanged(SyncContext& context, const QString& table, const QString& columns);

// The user's rows of `table` changed since a domain's own watermark (every
// row without one): the pull of a domain that keeps a watermark apart from
// the goal domain's.
QueryBuilder readOwnChangedSince(SyncContext& context, const QString& table, const SyncWatermark& watermark);

// `result` of a read bounded by the pull's watermark; a failed one holds the
// watermark where it is, so the next pull asks for the same rows again.
template <typename T>
BackendResult<T> bounded(SyncContext& context, BackendResult<T> result)
{
    if (!result)
        context.changedReadFailed = true;
    return result;
}

// Whether a read the pull's question answers for can bring anything the last
// pull did not. A table it answers unchanged since the watermark holds the
// rows the last whole read of it brought, so a quiet sync skips that read;
// such reads go through bounded(): one that failed holds the watermark, and
// the next pull reads whole again. A kind it answers without a live partner
// link ("task_partners" …) has an empty list of links.
inline bool mayHaveChanged(const SyncContext& context, QLatin1StringView table)
{
    return !context.since || context.changes.mayHaveRows(table);
}

// Whether a read of any of `tables` can bring anything the last pull did not
// (see mayHaveChanged()): a pull that reads whole lists under them skips
// them all only when none can.
inline bool anyMayHaveChanged(const SyncContext& context, std::initializer_list<QLatin1StringView> tables)
{
    for (QLatin1StringView table : tables) {
        if (mayHaveChanged(context, table))
            return true;
    }
    return false;
}

// The rows `query` reads, or none without asking when they are not `wanted`
// (a rule of the caller's says the read could bring nothing).
template <typename T>
QCoro::Task<BackendResult<QList<T>>> readIf(bool wanted, QueryBuilder query)
{
    if (!wanted)
        co_return QList<T> {};
    co_return co_await query.template decodeRows<T>();
}

// Every row of the user in `table`, deleted ones included: a whole read the
// question answers for (see mayHaveChanged()), whose failure holds the watermark.
template <typename T>
QCoro::Task<BackendResult<QList<T>>> readOwnWhole(SyncContext& context, QString table)
{
    QueryBuilder query = read(context, table, QStringLiteral("*"));
    query.eq(QStringLiteral("user_id"), context.userId);
    co_return bounded(context, co_await query.decodeRows<T>());
}

// Makes the read of the live rows of `table` (every column, "deleted_at"
// empty, cancellable) that readChunked() narrows by ids. Keep it in a named
// local: GCC 12 destroys such a function twice when it is made inside a
// co_await expression.
std::function<QueryBuilder()> liveRows(SyncContext& context, QString table);

// The note authors' profile pictures by user id, read from "profiles" in
// chunks; an author without a picture is not in it.
QCoro::Task<BackendResult<QHash<QUuid, QString>>> readProfilePictures(
    SyncContext& context, QList<QUuid> authors);

// The profiles of these people the user may read (the people they share
// something with): at most IdChunkSize ids are asked, none sends nothing.
QCoro::Task<BackendResult<QList<ProfileRecord>>> readProfiles(BackendClient& client, QList<QUuid> ids);

// The ids of the rows of `table` the server marked deleted since the pull's
// watermark (all of them without one); a failed read holds the watermark. Soft-deleting tables pull
// their live rows with "deleted_at" empty and their deletions through this.
QCoro::Task<BackendResult<QList<DeletedRowDTO>>> readDeletions(SyncContext& context, QString table);

// The lines of the server's deletion log for `tables` past `since` (every
// line without it), in change order.
// Tables whose rows the server removes for good leave their deletions there.
QCoro::Task<BackendResult<QList<LoggedDeletionDTO>>> readLoggedDeletions(
    SyncContext& context, QStringList tables, std::optional<qint64> since);

// readDeletions() where there is something to remove: a store without rows
// of `Model` asks nothing and answers none. A row that the live read beside
// it brings and that is deleted after that read carries a stamp past this
// pull's horizon, so the next pull's deletions take it.
template <typename Model>
QCoro::Task<BackendResult<QList<DeletedRowDTO>>> readDeletionsOf(SyncContext& context, QString table)
{
    const Result<int> held = context.modelContext.fetchCount<Model>();
    if (held && *held == 0)
        co_return QList<DeletedRowDTO> {};
    co_return co_await readDeletions(context, table);
}

// The rows of every part of one read, in the parts' order. Any failed part
// fails the whole read: part of a list is never taken for all of it.
template <typename T>
QCoro::Task<BackendResult<QList<T>>> allParts(std::vector<QCoro::Task<BackendResult<QList<T>>>> parts)
{
    QList<T> collected;
    std::optional<BackendError> failure;
    // Every part is awaited, also after a failure, so none outlives the read.
    for (auto& chunk : parts) {
        BackendResult<QList<T>> part = co_await std::move(chunk);
        if (!part && !failure)
            failure = part.error();
        else if (part)
            collected.append(std::move(part).value());
    }
    if (failure)
        co_return *failure;
    co_return collected;
}

// Rows of a query whose ids go in an "in" filter, sent in chunks so that no URL
// grows with the store; the chunks are in flight together (the client caps
// the connections). An empty id list sends nothing; any failed chunk fails
// the whole read.
template <typename T>
QCoro::Task<BackendResult<QList<T>>> readChunked(
    std::function<QueryBuilder()> makeQuery, QString column, QList<QUuid> ids, int chunkSize)
{
    std::vector<QCoro::Task<BackendResult<QList<T>>>> chunks;
    for (qsizetype start = 0; start < ids.size(); start += chunkSize) {
        QueryBuilder query = makeQuery();
        query.in(column, idValues(ids.mid(start, chunkSize)));
        // Each chunk is read on a worker thread as it arrives: the main
        // thread goes on with the answers after it.
        chunks.push_back(query.decodeRowsAside<T>());
    }
    co_return co_await allParts<T>(std::move(chunks));
}

// How many ranges of ids readInIdRanges() splits a read into: no more than
// the client keeps in flight.
inline constexpr int IdRangeCount = 4;

// The first id of each range after the first of `count` equal ranges of the
// id space (the ids' first byte splits it; the server orders ids by their bytes).
QList<QUuid> idRangeStarts(int count);

// The rows of a read of a large table in IdRangeCount parts by ranges of
// "id", in flight together: the server makes the parts side by side, and each
// part is decoded while the others are still on their way. Every row falls in
// exactly one range, so the parts together are the whole read.
template <typename T>
QCoro::Task<BackendResult<QList<T>>> readInIdRanges(std::function<QueryBuilder()> makeQuery)
{
    const QList<QUuid> starts = idRangeStarts(IdRangeCount);
    std::vector<QCoro::Task<BackendResult<QList<T>>>> parts;
    for (qsizetype range = 0; range <= starts.size(); ++range) {
        QueryBuilder query = makeQuery();
        if (range > 0)
            query.gte(QStringLiteral("id"), starts[range - 1]);
        if (range < starts.size())
            query.lt(QStringLiteral("id"), starts[range]);
        parts.push_back(query.decodeRows<T>());
    }
    co_return co_await allParts<T>(std::move(parts));
}

} // namespace SyncQueries
