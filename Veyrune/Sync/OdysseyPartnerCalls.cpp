#include "OdysseyPartnerCalls.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"
#include "Veyrune/Sync/Engine/OwnerDeletion.h"

#include "Veyrune/Backend/OdysseyPartnerRecords.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/FunctionsClient.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

const QString notAuthenticated = QStringLiteral("Not authenticated");

BackendError mailNotSent(const BackendError& cause)
{
    BackendError error;
    error.kind = BackendError::Kind::Http;
    error.httpStatus = cause.httpStatus;
    error.code = QString::fromLatin1(OdysseyPartnerCalls::MailNotSentCode);
    error.message = QStringLiteral("Invitation created, mail not sent");
    error.details = cause.description();
    return error;
}

// The id the invitation function answers, a JSON string.
std::optional<QUuid> invitationIdOf(const QJsonValue& reply)
{
    return reply.isString() ? RecordCoding::parseUuid(reply.toString()) : std::nullopt;
}

} // namespace

QCoro::Task<BackendResult<QList<PartnerLink>>> OdysseyPartnerCalls::fetchOdysseyPartners(QUuid odysseyId)
{
    if (!m_client.auth().currentUserId())
        co_return DirectWrites::notSignedIn(notAuthenticated);
    QueryBuilder query = m_client.from(QStringLiteral("v_odyssey_partners"));
    query.select(QStringLiteral("*")).eq(QStringLiteral("odyssey_id"), odysseyId);
    const BackendResult<QList<RemoteOdysseyPartnerDTO>> rows
        = co_await query.decodeRows<RemoteOdysseyPartnerDTO>();
    if (!rows)
        co_return rows.error();
    QList<PartnerLink> partners;
    partners.reserve(rows->size());
    for (const RemoteOdysseyPartnerDTO& row : *rows)
        partners.append(row.toPartnerLink());
    co_return partners;
}

QCoro::Task<BackendResult<void>> OdysseyPartnerCalls::inviteOdysseyPartner(
    QUuid odysseyId, QString email, PartnerRole role)
{
    // Named, not a braced temporary: GCC 12 destroys a temporary argument of a coroutine twice.
    InviteOdysseyPartnerParams params { odysseyId, email.toLower(), rawValue(role), std::nullopt };
    co_return co_await invite(params);
}

QCoro::Task<BackendResult<void>> OdysseyPartnerCalls::inviteOdysseyPartnerByAccount(
    QUuid odysseyId, QUuid userId, PartnerRole role)
{
    InviteOdysseyPartnerParams params { odysseyId, std::nullopt, rawValue(role), userId };
    co_return co_await invite(params);
}

QCoro::Task<BackendResult<void>> OdysseyPartnerCalls::invite(InviteOdysseyPartnerParams params)
{
    if (!m_client.auth().currentUserId())
        co_return DirectWrites::notSignedIn(notAuthenticated);
    const QUuid odysseyId = params.odysseyId;
    const BackendResult<QJsonValue> created
        = co_await m_client.rpc(QStringLiteral("invite_odyssey_partner"), params.toJson());
    if (!created)
        co_return created.error();
    const std::optional<QUuid> invitation = invitationIdOf(*created);
    if (!invitation)
        co_return mailNotSent(
            BackendError::decoding(QStringLiteral("The invitation's id did not come back")));
    // The server builds the mail from the invitation it stored: its address,
    // the odyssey and the sender are never this request's to say.
    const QJsonObject mail { { QStringLiteral("invite_id"), uuidText(*invitation) },
        { QStringLiteral("odyssey_id"), uuidText(odysseyId) } };
    const BackendResult<QJsonValue> mailed
        = co_await m_client.functions().invoke(QStringLiteral("send-odyssey-invite"), mail);
    if (!mailed)
        co_return mailNotSent(mailed.error());
    co_return BackendResult<void> {};
}

// Removing and adding check the sign-in first as the other calls here do:
// sent signed out, the request would go with the anonymous key and come back
// as a bare refusal, where "Not authenticated" says why without a round trip.
QCoro::Task<BackendResult<void>> OdysseyPartnerCalls::removeOdysseyPartner(
    QUuid odysseyId, QUuid partnerUserId)
{
    if (!m_client.auth().currentUserId())
        co_return DirectWrites::notSignedIn(notAuthenticated);
    const RemoveOdysseyPartnerParams params { odysseyId, partnerUserId };
    const BackendResult<QJsonValue> removed
        = co_await m_client.rpc(QStringLiteral("remove_odyssey_partner"), params.toJson());
    if (!removed)
        co_return removed.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> OdysseyPartnerCalls::addOdysseyPartner(
    QUuid odysseyId, QUuid userId, QString role)
{
    if (!m_client.auth().currentUserId())
        co_return DirectWrites::notSignedIn(notAuthenticated);
    const OdysseyPartnerUpsert row { odysseyId, userId, role, QStringLiteral("active") };
    QueryBuilder upsert = m_client.from(QStringLiteral("odyssey_partners"));
    upsert.upsert(row.toJson(), QStringLiteral("odyssey_id,user_id"));
    co_return co_await DirectWrites::provedWrite(upsert, QStringLiteral("odyssey_partners"));
}

QCoro::Task<BackendResult<void>> OdysseyPartnerCalls::deleteOdyssey(
    QUuid odysseyId, std::optional<QUuid> heldOwner)
{
    BackendResult<void> deleted;
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        deleted = DirectWrites::notSignedIn(notAuthenticated);
    else if (heldOwner && *heldOwner != *user)
        deleted = OwnerDeletion::refusal(QStringLiteral("odyssey"));
    else
        deleted = co_await DirectWrites::softDeleteRow(m_client, QStringLiteral("odysseys"), odysseyId);
    if (!deleted)
        Log::write(QStringLiteral("[SyncService] Error deleting odyssey: ") + deleted.error().description());
    co_return deleted;
}
