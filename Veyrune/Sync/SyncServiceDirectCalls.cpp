#include "SyncService.h"

#include "GoalSyncDirect.h"
#include "SyncPull.h"
#include "SyncQueries.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

namespace {

// Addresses are compared and stored trimmed and lower-cased.
QString normalised(const QString& text)
{
    return text.trimmed().toLower();
}

BackendError notSignedIn(const QString& message)
{
    return BackendError::auth(QStringLiteral("401"), message);
}

// A direct write that row-level security or a missing row turned into a
// no-op: the server changed nothing, so the caller must not take it as done.
BackendError noRowChanged(const QString& table)
{
    BackendError error;
    error.kind = BackendError::Kind::Http;
    error.code = QStringLiteral("PGRST116");
    error.message = QStringLiteral("No row of %1 was changed").arg(table);
    return error;
}

QCoro::Task<BackendResult<void>> provedWrite(QueryBuilder query, QString table)
{
    const BackendResult<QJsonArray> touched = co_await query.select(QStringLiteral("*")).rows();
    if (!touched)
        co_return touched.error();
    if (touched->isEmpty())
        co_return noRowChanged(table);
    co_return BackendResult<void> {};
}

// A direct upsert's outcome: the server must have written the row back.
BackendResult<void> directWriteOutcome(
    const BackendResult<int>& written, const QString& table, const QString& logName)
{
    BackendResult<void> outcome;
    if (!written)
        outcome = written.error();
    else if (*written == 0)
        outcome = noRowChanged(table);
    if (!outcome)
        Log::line(u"[Sync][ERROR]", {}, QStringLiteral("%1: %2").arg(logName, outcome.error().description()));
    return outcome;
}

} // namespace

QCoro::Task<BackendResult<void>> SyncService::deleteWithLinks(
    QString linkTable, QString linkColumn, QString table, QUuid id, QString logName)
{
    // Links first: the row itself goes only once nothing points at it.
    const BackendResult<QJsonValue> links
        = co_await m_client.from(linkTable).remove().eq(linkColumn, id).execute();
    if (!links) {
        Log::line(u"[Sync][ERROR]", {},
            QStringLiteral("%1(%2): %3").arg(logName, uuidText(id), links.error().description()));
        co_return links.error();
    }
    QueryBuilder removal = m_client.from(table);
    removal.remove().eq(QStringLiteral("id"), id);
    const BackendResult<void> removed = co_await provedWrite(removal, table);
    if (!removed)
        Log::line(u"[Sync][ERROR]", {},
            QStringLiteral("%1(%2): %3").arg(logName, uuidText(id), removed.error().description()));
    co_return removed;
}

QCoro::Task<BackendResult<void>> SyncService::deleteTag(QUuid tagId)
{
    co_return co_await deleteWithLinks(QStringLiteral("goal_tags"), QStringLiteral("tag_id"),
        QStringLiteral("tags"), tagId, QStringLiteral("deleteTag"));
}

QCoro::Task<BackendResult<void>> SyncService::deleteCategory(QUuid categoryId)
{
    co_return co_await deleteWithLinks(QStringLiteral("goal_categories"), QStringLiteral("category_id"),
        QStringLiteral("categories"), categoryId, QStringLiteral("deleteCategory"));
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteGoal(QUuid goalId)
{
    const QDateTime now = Clock::now().toUTC();
    QueryBuilder update = m_client.from(QStringLiteral("goals"));
    update.update(SoftDelete::at(now).toJson()).eq(QStringLiteral("id"), goalId);
    const BackendResult<void> updated = co_await provedWrite(update, QStringLiteral("goals"));
    if (!updated)
        Log::line(u"[Sync][ERROR]", {},
            QStringLiteral("Soft-delete goal %1: %2").arg(uuidText(goalId), updated.error().description()));
    co_return updated;
}

QCoro::Task<BackendResult<void>> SyncService::upsertCategoryDirect(LocalCategory* category)
{
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return notSignedIn(QStringLiteral("No authenticated user for upsertCategoryDirect"));
    QList<LocalCategory*> categories;
    categories.append(category);
    const BackendResult<int> written = co_await GoalSyncDirect::upsertCategories(m_client, categories, *user);
    co_return directWriteOutcome(
        written, QStringLiteral("categories"), QStringLiteral("upsertCategoryDirect"));
}

QCoro::Task<BackendResult<void>> SyncService::upsertTagDirect(LocalTag* tag)
{
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return notSignedIn(QStringLiteral("No authenticated user for upsertTagDirect"));
    QList<LocalTag*> tags;
    tags.append(tag);
    const BackendResult<int> written = co_await GoalSyncDirect::upsertTags(m_client, tags, *user);
    co_return directWriteOutcome(written, QStringLiteral("tags"), QStringLiteral("upsertTagDirect"));
}

QCoro::Task<BackendResult<std::optional<UserRow>>> SyncService::fetchUserRow()
{
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return std::optional<UserRow> {};
    auto rows = co_await m_client.from(QStringLiteral("users"))
                    .select(QStringLiteral("*"))
                    .eq(QStringLiteral("id"), *user)
                    .limit(1)
                    .decodeRows<UserRow>();
    if (!rows)
        co_return rows.error();
    if (rows->isEmpty())
        co_return std::optional<UserRow> {};
    co_return std::optional<UserRow>(rows->first());
}

QCoro::Task<BackendResult<QStringList>> SyncService::fetchConnectionEmails()
{
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return notSignedIn(QStringLiteral("No authenticated user for connection emails fetch"));
    auto rows = co_await m_client.from(QStringLiteral("user_connection_emails"))
                    .select(QStringLiteral("*"))
                    .eq(QStringLiteral("user_id"), *user)
                    .order(QStringLiteral("created_at"))
                    .decodeRows<UserConnectionEmailRow>();
    if (!rows)
        co_return rows.error();
    QStringList emails;
    for (const UserConnectionEmailRow& row : *rows)
        emails.append(row.email);
    co_return emails;
}

QCoro::Task<BackendResult<void>> SyncService::addConnectionEmail(QString email)
{
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return notSignedIn(QStringLiteral("No authenticated user for adding connection email"));
    const QString address = normalised(email);
    if (address.isEmpty())
        co_return BackendError::decoding(QStringLiteral("A connection e-mail cannot be empty"));
    const ConnectionEmailInsertPayload payload { *user, address };
    const BackendResult<QJsonValue> stored = co_await m_client.from(QStringLiteral("user_connection_emails"))
                                                 .upsert(payload.toJson(), QStringLiteral("user_id,email"))
                                                 .execute();
    if (!stored)
        co_return stored.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> SyncService::deleteConnectionEmail(QString email)
{
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return notSignedIn(QStringLiteral("No authenticated user for deleting connection email"));
    QueryBuilder removal = m_client.from(QStringLiteral("user_connection_emails"));
    removal.remove().eq(QStringLiteral("user_id"), *user).eq(QStringLiteral("email"), normalised(email));
    co_return co_await provedWrite(removal, QStringLiteral("user_connection_emails"));
}

QCoro::Task<BackendResult<QList<ProfileRow>>> SyncService::fetchConnectedProfiles(QString term)
{
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return notSignedIn(QStringLiteral("User not authenticated"));
    const QString search = normalised(term);
    if (search.isEmpty())
        co_return QList<ProfileRow> {};
    const QString profileColumns = QStringLiteral("id,display_name,email,profile_picture_url");

    QList<ProfileRecord> records;
    std::optional<QString> foundUnder;
    if (search.contains(u'@')) {
        auto owners = co_await m_client.from(QStringLiteral("user_connection_emails"))
                          .select(QStringLiteral("user_id,email"))
                          .eq(QStringLiteral("email"), search)
                          .decodeRows<ConnectionEmailRecord>();
        if (!owners)
            co_return owners.error();
        QList<QUuid> ids;
        for (const ConnectionEmailRecord& owner : *owners)
            if (owner.userId != *user && !ids.contains(owner.userId))
                ids.append(owner.userId);
        BackendClient& client = m_client;
        auto found = co_await SyncQueries::readChunked<ProfileRecord>(
            [&client, profileColumns] {
                QueryBuilder query = client.from(QStringLiteral("profiles"));
                // People who chose not to be found are not found by address either.
                query.select(profileColumns).eq(QStringLiteral("is_discoverable"), true);
                return query;
            },
            QStringLiteral("id"), ids, SyncPull::IdChunkSize);
        if (!found)
            co_return found.error();
        records = std::move(found).value();
        foundUnder = search;
    } else {
        auto found = co_await m_client.from(QStringLiteral("profiles"))
                         .select(profileColumns)
                         .ilike(QStringLiteral("display_name"), u'%' + Postgrest::ilikeEscaped(search) + u'%')
                         .neq(QStringLiteral("id"), *user)
                         .eq(QStringLiteral("is_discoverable"), true)
                         .limit(MaxConnectedProfiles)
                         .decodeRows<ProfileRecord>();
        if (!found)
            co_return found.error();
        records = std::move(found).value();
    }

    QList<ProfileRow> profiles;
    for (const ProfileRecord& record : records.mid(0, MaxConnectedProfiles))
        profiles.append(
            ProfileRow { record.id, record.displayName, foundUnder, true, record.profilePictureUrl });
    co_return profiles;
}

QCoro::Task<BackendResult<QList<PendingPartnerInvite>>> SyncService::pendingInvitesOf(
    QString view, QUuid userId, QString email)
{
    // Built outside the request chain: GCC 12 cannot compile a braced list
    // temporary inside a coroutine's co_await expression.
    QList<PostgrestFilter> addressedToUser;
    addressedToUser.append(PostgrestFilter::eq(QStringLiteral("invitee_user_id"), userId));
    // Addresses are compared without regard to case: an inviter may have typed
    // "Ann@Example.com" for the account "ann@example.com".
    addressedToUser.append(
        PostgrestFilter::ilike(QStringLiteral("invitee_email"), Postgrest::ilikeEscaped(email)));
    co_return co_await m_client.from(view)
        .select(QStringLiteral("*"))
        .orFilter(addressedToUser)
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Descending)
        .decodeRows<PendingPartnerInvite>();
}

QCoro::Task<BackendResult<QList<PendingPartnerInvite>>> SyncService::fetchPendingPartnerInvites()
{
    const std::optional<User> user = m_client.auth().currentUser();
    if (!user || user->id.isNull())
        co_return notSignedIn(QStringLiteral("User not authenticated"));
    const QString email = normalised(user->email);
    if (email.isEmpty())
        co_return notSignedIn(QStringLiteral("User has no email"));

    auto goalInvites
        = co_await pendingInvitesOf(QStringLiteral("v_pending_goal_partner_invites"), user->id, email);
    if (!goalInvites)
        co_return goalInvites.error();
    QList<PendingPartnerInvite> invites = std::move(goalInvites).value();
    // The task and habit views are extras: one that fails adds nothing.
    const QStringList optionalViews { QStringLiteral("v_pending_task_partner_invites"),
        QStringLiteral("v_pending_habit_partner_invites") };
    for (const QString& view : optionalViews) {
        auto more = co_await pendingInvitesOf(view, user->id, email);
        if (more)
            invites.append(*more);
    }
    co_return invites;
}
