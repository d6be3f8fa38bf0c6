#include "FeatureRequestCalls.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString Requests = QStringLiteral("feature_requests");
const QString Votes = QStringLiteral("feature_request_votes");
const QString PendingStatus = QStringLiteral("pending");

LocalFeatureRequest* localRow(ModelContext& context, const QUuid& id)
{
    Result<LocalFeatureRequest*> found = context.fetchUnique<LocalFeatureRequest>(id);
    return found ? *found : nullptr;
}

template <typename T>
void writeIfChanged(LocalFeatureRequest& row, T (LocalFeatureRequest::*read)() const,
    void (LocalFeatureRequest::*write)(const T&), const T& value)
{
    if ((row.*read)() != value)
        (row.*write)(value);
}

void fill(LocalFeatureRequest& row, const RemoteFeatureRequestDTO& remote, qint64 count, bool voted)
{
    writeIfChanged(row, &LocalFeatureRequest::userId, &LocalFeatureRequest::setUserId, remote.userId);
    writeIfChanged(row, &LocalFeatureRequest::title, &LocalFeatureRequest::setTitle, remote.title);
    writeIfChanged(row, &LocalFeatureRequest::desc, &LocalFeatureRequest::setDesc, remote.description);
    writeIfChanged(row, &LocalFeatureRequest::status, &LocalFeatureRequest::setStatus,
        remote.status.value_or(PendingStatus));
    writeIfChanged(
        row, &LocalFeatureRequest::createdAt, &LocalFeatureRequest::setCreatedAt, remote.createdAt);
    writeIfChanged(
        row, &LocalFeatureRequest::updatedAt, &LocalFeatureRequest::setUpdatedAt, remote.updatedAt);
    writeIfChanged(
        row, &LocalFeatureRequest::deletedAt, &LocalFeatureRequest::setDeletedAt, remote.deletedAt);
    if (row.voteCount() != count)
        row.setVoteCount(count);
    if (row.hasUserVoted() != voted)
        row.setHasUserVoted(voted);
}

// An update or delete the backend answers with the rows it touched: it
// succeeds only with 200 or 204 and at least one row.
QCoro::Task<Result<void>> provedWrite(BackendClient& client, QueryBuilder query)
{
    const BackendResult<HttpResponse> reply
        = co_await client.send(query.request(QueryBuilder::Shape::Rows), BackendClient::Bearer::SignedInUser);
    if (!reply || (reply->status != 200 && reply->status != 204)
        || QJsonDocument::fromJson(reply->body).array().isEmpty())
        co_return Error { FeatureRequestCalls::SendFailed };
    co_return Result<void> {};
}

// Whether the user has a vote on the request; none when that cannot be learnt.
QCoro::Task<std::optional<bool>> hasVoted(BackendClient& client, QUuid requestId, QUuid userId)
{
    QueryBuilder query = client.from(Votes);
    query.select(QStringLiteral("id"))
        .eq(QStringLiteral("feature_request_id"), requestId)
        .eq(QStringLiteral("user_id"), userId);
    const BackendResult<QJsonArray> rows = co_await query.rows();
    if (!rows)
        co_return std::nullopt;
    co_return !rows->isEmpty();
}

void adjustVote(ModelContext& context, const QUuid& requestId, bool voted)
{
    UnrecordedChanges mirrored(context);
    LocalFeatureRequest* row = localRow(context, requestId);
    if (!row)
        return;
    row->setHasUserVoted(voted);
    row->setVoteCount(std::max<qint64>(0, row->voteCount() + (voted ? 1 : -1)));
    saveInBackground(context, u"[FeatureRequests]",
        QStringLiteral("The vote on feature request %1").arg(uuidText(requestId)));
}

} // namespace

namespace FeatureRequestCalls {

QCoro::Task<void> fetch(BackendClient& client, ModelContext& context)
{
    const std::optional<QUuid> user = client.auth().currentUserId();
    if (!user)
        co_return;
    QueryBuilder requests = client.from(Requests);
    requests.select(QStringLiteral("*"))
        .is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null)
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Descending, QueryBuilder::Nulls::Last);
    const BackendResult<QList<RemoteFeatureRequestDTO>> rows
        = co_await requests.decodeRows<RemoteFeatureRequestDTO>();
    if (!rows)
        co_return;
    // Only who voted for what counts here; ten thousand votes are read as
    // those two ids, not decoded whole.
    QueryBuilder votes = client.from(Votes);
    votes.select(QStringLiteral("feature_request_id,user_id"));
    const BackendResult<QJsonArray> cast = co_await votes.rows();
    // Votes that cannot be read change nothing: read as none, they would set
    // every request's count to 0 until the next refresh.
    if (!cast)
        co_return;
    QHash<QUuid, qint64> counts;
    QSet<QUuid> voted;
    for (const QJsonValue& vote : *cast) {
        const QJsonObject row = vote.toObject();
        const QUuid request(row.value(QLatin1String("feature_request_id")).toString());
        if (request.isNull())
            continue;
        ++counts[request];
        if (QUuid(row.value(QLatin1String("user_id")).toString()) == *user)
            voted.insert(request);
    }
    applyRemote(context, *rows, counts, voted);
}

void applyRemote(ModelContext& context, const QList<RemoteFeatureRequestDTO>& rows,
    const QHash<QUuid, qint64>& voteCounts, const QSet<QUuid>& votedByUser)
{
    UnrecordedChanges mirrored(context);
    // One read of the stored rows rather than one lookup per request.
    QHash<QUuid, LocalFeatureRequest*> stored;
    if (const Result<QList<LocalFeatureRequest*>> all = context.fetch<LocalFeatureRequest>()) {
        for (LocalFeatureRequest* row : all.value())
            stored.insert(row->localId(), row);
    }
    for (const RemoteFeatureRequestDTO& remote : rows) {
        const qint64 count = voteCounts.value(remote.id, 0);
        const bool voted = votedByUser.contains(remote.id);
        if (LocalFeatureRequest* row = stored.value(remote.id)) {
            if (!row->pending())
                fill(*row, remote, count, voted);
            continue;
        }
        auto* row = context.insert(
            std::make_unique<LocalFeatureRequest>(remote.id, remote.userId, remote.title, remote.description,
                remote.status.value_or(PendingStatus), remote.createdAt, remote.updatedAt));
        row->setDeletedAt(remote.deletedAt);
        row->setVoteCount(count);
        row->setHasUserVoted(voted);
        row->setPending(false);
    }
    if (context.hasChanges())
        saveInBackground(context, u"[FeatureRequests]", QStringLiteral("The fetched feature requests"));
}

QCoro::Task<Result<void>> submit(
    BackendClient& client, ModelContext& context, QString title, QString description)
{
    const std::optional<QUuid> user = client.auth().currentUserId();
    if (!user)
        co_return Error { SendFailed };
    const QUuid id = QUuid::createUuid();
    const QDateTime now = Clock::now();
    const QString stamp = Iso8601::format(now, Iso8601::Fraction::Milliseconds);
    QueryBuilder insert = client.from(Requests);
    insert.insert(
        QJsonObject { { QStringLiteral("id"), uuidText(id) }, { QStringLiteral("user_id"), uuidText(*user) },
            { QStringLiteral("title"), title }, { QStringLiteral("description"), description },
            { QStringLiteral("created_at"), stamp }, { QStringLiteral("updated_at"), stamp } });
    const BackendResult<HttpResponse> reply
        = co_await client.send(insert.request(), BackendClient::Bearer::SignedInUser);
    if (!reply || (reply->status != 200 && reply->status != 201))
        co_return Error { SendFailed };
    UnrecordedChanges mirrored(context);
    auto* row = context.insert(
        std::make_unique<LocalFeatureRequest>(id, *user, title, description, PendingStatus, now, now));
    row->setVoteCount(0);
    row->setHasUserVoted(false);
    row->setPending(false);
    // The server has it; a copy lost here comes back with the next fetch.
    saveInBackground(
        context, u"[FeatureRequests]", QStringLiteral("The sent feature request %1").arg(uuidText(id)));
    co_return Result<void> {};
}

QCoro::Task<Result<void>> toggleVote(BackendClient& client, ModelContext& context, QUuid requestId)
{
    const std::optional<QUuid> user = client.auth().currentUserId();
    if (!user)
        co_return Result<void> {};
    const std::optional<bool> voted = co_await hasVoted(client, requestId, *user);
    if (!voted)
        co_return Error { QStringLiteral("Could not check your vote. Please try again.") };
    QueryBuilder write = client.from(Votes);
    if (*voted) {
        write.remove()
            .eq(QStringLiteral("feature_request_id"), requestId)
            .eq(QStringLiteral("user_id"), *user);
    } else {
        write.insert(QJsonObject { { QStringLiteral("id"), uuidText(QUuid::createUuid()) },
            { QStringLiteral("feature_request_id"), uuidText(requestId) },
            { QStringLiteral("user_id"), uuidText(*user) },
            { QStringLiteral("created_at"),
                Iso8601::format(Clock::now(), Iso8601::Fraction::Milliseconds) } });
    }
    const BackendResult<HttpResponse> reply
        = co_await client.send(write.request(QueryBuilder::Shape::Rows), BackendClient::Bearer::SignedInUser);
    if (!reply)
        co_return Error { reply.error().description() };
    if (!reply->isSuccess() || QJsonDocument::fromJson(reply->body).array().isEmpty())
        co_return Error { *voted ? QStringLiteral("Your vote could not be taken back.")
                                 : QStringLiteral("Your vote could not be cast.") };
    adjustVote(context, requestId, !*voted);
    co_await fetch(client, context);
    co_return Result<void> {};
}

QCoro::Task<Result<void>> updateStatus(
    BackendClient& client, ModelContext& context, QUuid requestId, QString status)
{
    const QDateTime now = Clock::now();
    QueryBuilder update = client.from(Requests);
    update
        .update(QJsonObject { { QStringLiteral("status"), status },
            { QStringLiteral("updated_at"), Iso8601::format(now, Iso8601::Fraction::Milliseconds) } })
        .eq(QStringLiteral("id"), requestId);
    const Result<void> written = co_await provedWrite(client, update);
    if (!written)
        co_return written;
    if (LocalFeatureRequest* row = localRow(context, requestId)) {
        UnrecordedChanges mirrored(context);
        row->setStatus(status);
        row->setUpdatedAt(now);
        saveInBackground(context, u"[FeatureRequests]",
            QStringLiteral("The status of feature request %1").arg(uuidText(requestId)));
    }
    co_return Result<void> {};
}

QCoro::Task<Result<void>> remove(BackendClient& client, ModelContext& context, QUuid requestId)
{
    QueryBuilder deletion = client.from(Requests);
    deletion.remove().eq(QStringLiteral("id"), requestId);
    const Result<void> written = co_await provedWrite(client, deletion);
    if (!written)
        co_return written;
    if (LocalFeatureRequest* row = localRow(context, requestId)) {
        UnrecordedChanges mirrored(context);
        context.remove(row);
        saveInBackground(context, u"[FeatureRequests]",
            QStringLiteral("The deletion of feature request %1").arg(uuidText(requestId)));
    }
    co_return Result<void> {};
}

} // namespace FeatureRequestCalls
