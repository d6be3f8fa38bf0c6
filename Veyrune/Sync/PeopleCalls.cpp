#include "PeopleCalls.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Platform/Backend/BackendClient.h"

namespace {

// Addresses are compared and stored trimmed and lower-cased.
QString normalised(const QString& text)
{
    return text.trimmed().toLower();
}

} // namespace

QCoro::Task<BackendResult<std::optional<UserRow>>> PeopleCalls::fetchUserRow()
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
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

QCoro::Task<BackendResult<UserRow>> PeopleCalls::updateUserRow(const UserUpdatePayload& payload)
{
    if (!m_client.auth().currentUserId())
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    QueryBuilder update = m_client.from(QStringLiteral("users"));
    update.update(payload.toJson()).eq(QStringLiteral("id"), payload.id).select(QStringLiteral("*"));
    auto rows = co_await update.decodeRows<UserRow>();
    if (!rows)
        co_return rows.error();
    if (rows->isEmpty())
        co_return DirectWrites::noRowChanged(QStringLiteral("users"));
    co_return rows->first();
}

QCoro::Task<BackendResult<void>> PeopleCalls::updateOwnProfile(const ProfileUpdatePayload& payload)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
    QueryBuilder update = m_client.from(QStringLiteral("profiles"));
    update.update(payload.toJson()).eq(QStringLiteral("id"), *user);
    co_return co_await DirectWrites::provedWrite(update, QStringLiteral("profiles"));
}

QCoro::Task<BackendResult<void>> PeopleCalls::purgeOwnGoals()
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
    QueryBuilder removal = m_client.from(QStringLiteral("goals"));
    removal.remove().eq(QStringLiteral("user_id"), *user);
    const BackendResult<QJsonValue> removed = co_await removal.execute();
    if (!removed)
        co_return removed.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<QStringList>> PeopleCalls::fetchConnectionEmails()
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(
            QStringLiteral("No authenticated user for connection emails fetch"));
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

QCoro::Task<BackendResult<void>> PeopleCalls::addConnectionEmail(QString email)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(
            QStringLiteral("No authenticated user for adding connection email"));
    const QString address = normalised(email);
    // An empty address would be a row nobody can be found by, listed as a blank.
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

QCoro::Task<BackendResult<void>> PeopleCalls::deleteConnectionEmail(QString email)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(
            QStringLiteral("No authenticated user for deleting connection email"));
    QueryBuilder removal = m_client.from(QStringLiteral("user_connection_emails"));
    removal.remove().eq(QStringLiteral("user_id"), *user).eq(QStringLiteral("email"), normalised(email));
    co_return co_await DirectWrites::provedWrite(removal, QStringLiteral("user_connection_emails"));
}

QCoro::Task<BackendResult<QList<ProfileRow>>> PeopleCalls::fetchConnectedProfiles(QString term)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("User not authenticated"));
    const QString search = normalised(term);
    if (search.isEmpty())
        co_return QList<ProfileRow> {};

    // Other people's rows are not readable: the server searches the people
    // who may be found and answers a match's id, name and picture only.
    const bool byAddress = search.contains(u'@');
    const QString function
        = byAddress ? QStringLiteral("find_profiles_by_email") : QStringLiteral("search_profiles_by_name");
    const QJsonObject params { { byAddress ? QStringLiteral("p_email") : QStringLiteral("p_term"), search } };
    const BackendResult<QJsonValue> answer = co_await m_client.rpc(function, params);
    if (!answer)
        co_return answer.error();
    Result<QList<ProfileRecord>> records = RecordCoding::decodeList<ProfileRecord>(*answer, function);
    if (!records)
        co_return BackendError::decoding(records.error().message);
    const std::optional<QString> foundUnder = byAddress ? std::optional(search) : std::nullopt;

    QList<ProfileRow> profiles;
    for (const ProfileRecord& record : records->mid(0, MaxConnectedProfiles))
        profiles.append(
            ProfileRow { record.id, record.displayName, foundUnder, true, record.profilePictureUrl });
    co_return profiles;
}

QCoro::Task<BackendResult<QList<ProfileRecord>>> PeopleCalls::fetchProfiles(QList<QUuid> ids)
{
    co_return co_await SyncQueries::readProfiles(m_client, std::move(ids));
}
