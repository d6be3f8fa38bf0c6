#include "DatedItemCalls.h"

#include "DatedStartRule.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemRows.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"
#include "Veyrune/Sync/Engine/OwnerDeletion.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <type_traits>

namespace {

BackendError notAuthenticated()
{
    return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
}

void logFailure(const QString& line, const BackendError& error)
{
    Log::write(line + error.description());
}

// An answer that should be one id, as a JSON string.
BackendResult<QUuid> answeredId(const QJsonValue& answer)
{
    const std::optional<QUuid> id = RecordCoding::parseUuid(answer.toString());
    if (!id)
        return BackendError::decoding(QStringLiteral("The answer is not an id"));
    return *id;
}

template <typename Kind>
QString itemParam()
{
    return QStringLiteral("p_%1_id").arg(DatedItemNames<Kind>::word());
}

} // namespace

template <typename Kind>
QCoro::Task<BackendResult<QJsonValue>> DatedItemCalls<Kind>::call(
    QString function, QJsonObject params, QString failureLine)
{
    // A refused call is logged as well as said on screen: the server's own
    // words, which the screen leaves out, are kept for whoever looks into it.
    const BackendResult<QJsonValue> answer = co_await m_client.rpc(function, params);
    if (!answer)
        logFailure(failureLine, answer.error());
    co_return answer;
}

template <typename Kind>
QCoro::Task<BackendResult<PartnerInviteSent>> DatedItemCalls<Kind>::createPartnerInvite(
    QUuid itemId, QString inviteeEmail, QString role, int validDays, std::optional<QUuid> inviteeUserId)
{
    if (!m_client.auth().currentUserId())
        co_return notAuthenticated();
    using Names = DatedItemNames<Kind>;
    const QString failureLine
        = QStringLiteral("[Sync][ERROR] Failed to create %1 partner invite: ").arg(Names::word());
    const QString address = inviteeEmail.trimmed().toLower();
    QJsonObject params { { itemParam<Kind>(), RecordCoding::uuidText(itemId) },
        { QStringLiteral("p_invitee_email"), address }, { QStringLiteral("p_role"), role },
        { QStringLiteral("p_expires_in_days"), QString::number(validDays) } };
    if (inviteeUserId) {
        params.insert(QStringLiteral("p_invitee_email"), QJsonValue::Null);
        params.insert(QStringLiteral("p_invitee_user_id"), RecordCoding::uuidText(*inviteeUserId));
    }
    const BackendResult<QJsonValue> answer
        = co_await call(QStringLiteral("create_%1_partner_invite").arg(Names::word()), params, failureLine);
    if (!answer)
        co_return answer.error();
    const BackendResult<QUuid> inviteId = answeredId(*answer);
    if (!inviteId) {
        logFailure(failureLine, inviteId.error());
        co_return inviteId.error();
    }

    // The invitation is made; its e-mail is addressed from what the server
    // holds of it, read back by its id.
    PartnerInviteSent sent { *inviteId, MailDelivery::NotSent };
    // Someone invited by account finds it in the app; the server keeps no address to mail.
    if (inviteeUserId)
        co_return sent;
    const auto details = co_await m_client.from(Names::pendingPartnerInvites())
                             .select(QStringLiteral("*"))
                             .eq(QStringLiteral("invite_id"), *inviteId)
                             .limit(1)
                             .template decodeRows<InviteDetailsOf<typename Kind::Keys>>();
    // The invitation stands whatever befalls its mail: the caller is told it
    // was made and that the mail did not go, never that inviting failed.
    if (!details || details->isEmpty()) {
        Log::write(
            QStringLiteral("[Sync][ERROR] ❌ The %1 invitation %2 was made, but could not be read back to "
                           "e-mail it: %3")
                .arg(Names::word(), RecordCoding::uuidText(*inviteId),
                    details ? QStringLiteral("no such invitation") : details.error().description()));
        co_return sent;
    }
    const InviteDetailsOf<typename Kind::Keys>& invite = details->first();
    const QJsonObject body { { Names::itemColumn(), RecordCoding::uuidText(invite.itemId) },
        { QStringLiteral("invite_id"), RecordCoding::uuidText(invite.inviteId) },
        { QStringLiteral("invitee_email"), invite.inviteeEmail }, { QStringLiteral("role"), role } };
    sent.mail = co_await sendNotice(Names::mailFunction("invite"), body, itemId);
    co_return sent;
}

template <typename Kind>
QCoro::Task<BackendResult<QUuid>> DatedItemCalls<Kind>::sendAttendeeInvitation(
    QUuid itemId, QUuid inviteeUserId, QString inviteeEmail)
{
    if (!m_client.auth().currentUserId())
        co_return notAuthenticated();
    using Names = DatedItemNames<Kind>;
    // The event's line carries the cross, the appointment's none: each as its own log has it.
    const QString mark = std::is_same_v<Kind, EventKind> ? QStringLiteral("❌ ") : QString();
    const QString failureLine
        = QStringLiteral("[Sync][ERROR] %1Failed to send %2 attendee invitation: ").arg(mark, Names::word());
    const QJsonObject params { { itemParam<Kind>(), RecordCoding::uuidText(itemId) },
        { QStringLiteral("p_invitee_user_id"), RecordCoding::uuidText(inviteeUserId) },
        { QStringLiteral("p_invitee_email"), inviteeEmail } };
    const BackendResult<QJsonValue> answer = co_await call(
        QStringLiteral("send_%1_attendee_invitation").arg(Names::word()), params, failureLine);
    if (!answer)
        co_return answer.error();
    const BackendResult<QUuid> invitation = answeredId(*answer);
    if (!invitation)
        logFailure(failureLine, invitation.error());
    co_return invitation;
}

template <typename Kind>
QCoro::Task<BackendResult<void>> DatedItemCalls<Kind>::sendInviteEmail(
    QUuid itemId, QString inviteeName, QString inviteeEmail)
{
    if (!m_client.auth().currentUserId())
        co_return notAuthenticated();
    using Names = DatedItemNames<Kind>;
    // The mail service reads the item's title, place and start and the
    // sender's name from its own rows: a client never writes the words of a
    // mail another person receives.
    const QJsonObject body { { Names::itemColumn(), RecordCoding::uuidText(itemId) },
        { QStringLiteral("invitee_email"), inviteeEmail.trimmed() },
        { QStringLiteral("invitee_name"), inviteeName } };
    const BackendResult<QJsonValue> sent
        = co_await m_client.functions().invoke(Names::mailFunction("invite"), body);
    if (sent)
        co_return BackendResult<void> {};
    // The status tells a refusal of the event's mail service apart from a
    // transfer that never reached it.
    if constexpr (std::is_same_v<Kind, EventKind>) {
        if (sent.error().isHttp())
            Log::write(QStringLiteral("[Sync][ERROR] ❌ Failed to send email invitation, status code: %1")
                           .arg(sent.error().httpStatus));
    }
    logFailure(QStringLiteral("[Sync][ERROR] ❌ Failed to send email invite: "), sent.error());
    BackendError error = sent.error();
    error.message = QStringLiteral("Failed to send email invitation");
    co_return error;
}

template <typename Kind>
QCoro::Task<MailDelivery> DatedItemCalls<Kind>::sendNotice(QString function, QJsonObject body, QUuid itemId)
{
    const BackendResult<QJsonValue> sent = co_await m_client.functions().invoke(function, body);
    if (sent)
        co_return MailDelivery::Sent;
    Log::write(QStringLiteral("[Sync][ERROR] ❌ Saved, mail not sent (%1 for %2): %3")
                   .arg(function, RecordCoding::uuidText(itemId), sent.error().description()));
    co_return MailDelivery::NotSent;
}

template <typename Kind>
QCoro::Task<BackendResult<MailDelivery>> DatedItemCalls<Kind>::cancel(QUuid itemId, QString reason)
{
    if (!m_client.auth().currentUserId())
        co_return notAuthenticated();
    using Names = DatedItemNames<Kind>;
    const QString failureLine = QStringLiteral("[Sync][ERROR] Failed to cancel %1: ").arg(Names::word());
    const QJsonObject params { { itemParam<Kind>(), RecordCoding::uuidText(itemId) },
        { QStringLiteral("p_reason"), reason } };
    const BackendResult<QJsonValue> answer
        = co_await call(QStringLiteral("cancel_%1").arg(Names::word()), params, failureLine);
    if (!answer)
        co_return answer.error();
    // The server has cancelled it: it leaves the lists here at once.
    markCancelled(itemId);
    const Result<CancelResponseOf<typename Kind::Keys>> notice
        = CancelResponseOf<typename Kind::Keys>::fromJson(answer->toObject());
    // Cancelled on the server all the same: an answer the notice cannot be
    // made from costs the mail, not the cancellation.
    if (!notice) {
        const BackendError error = BackendError::decoding(notice.error().message);
        logFailure(failureLine, error);
        co_return MailDelivery::NotSent;
    }
    co_return co_await sendNotice(Names::mailFunction("cancellation"), notice->toJson(), itemId);
}

template <typename Kind>
void DatedItemCalls<Kind>::markCancelled(const QUuid& itemId)
{
    typename Kind::Item* item = StoreRows::byIds<typename Kind::Item>(m_store, { itemId }).value(itemId);
    if (!item)
        return;
    {
        // What the server holds now, not a change of this device's to send.
        UnrecordedChanges unrecorded(m_store);
        item->setLifecycleStatus(QStringLiteral("cancelled"));
        if (!item->deletedAt())
            item->setDeletedAt(Clock::now());
    }
    if (const Result<void> saved = m_store.save(); !saved)
        Log::write(QStringLiteral("[Sync] ERROR: Failed to save modelContext: ") + saved.error().message);
}

template <typename Kind>
void DatedItemCalls<Kind>::markRescheduled(const QUuid& itemId, const QDateTime& start)
{
    typename Kind::Item* item = StoreRows::byIds<typename Kind::Item>(m_store, { itemId }).value(itemId);
    if (!item)
        return;
    {
        // What the server holds now, not a change of this device's to send.
        UnrecordedChanges unrecorded(m_store);
        DatedStartRule::applyReschedule(*item, start);
    }
    if (const Result<void> saved = m_store.save(); !saved)
        Log::write(QStringLiteral("[Sync] ERROR: Failed to save modelContext: ") + saved.error().message);
}

template <typename Kind>
QCoro::Task<BackendResult<MailDelivery>> DatedItemCalls<Kind>::reschedule(
    QUuid itemId, QDateTime oldStartDate, QDateTime newStartDate, QString reason)
{
    if (!m_client.auth().currentUserId())
        co_return notAuthenticated();
    using Names = DatedItemNames<Kind>;
    const QString failureLine = QStringLiteral("[Sync][ERROR] Failed to reschedule %1: ").arg(Names::word());
    const QJsonObject params { { itemParam<Kind>(), RecordCoding::uuidText(itemId) },
        { QStringLiteral("p_old_start_date"), RecordCoding::dateText(oldStartDate) },
        { QStringLiteral("p_new_start_date"), RecordCoding::dateText(newStartDate) },
        { QStringLiteral("p_reschedule_reason"), reason } };
    const BackendResult<QJsonValue> answer
        = co_await call(QStringLiteral("reschedule_%1").arg(Names::word()), params, failureLine);
    if (!answer)
        co_return answer.error();
    // The server has moved it: the list and the screen show the new start at once.
    markRescheduled(itemId, newStartDate);
    const Result<RescheduleResponseOf<typename Kind::Keys>> notice
        = RescheduleResponseOf<typename Kind::Keys>::fromJson(answer->toObject());
    if (!notice) {
        logFailure(failureLine, BackendError::decoding(notice.error().message));
        co_return MailDelivery::NotSent;
    }
    co_return co_await sendNotice(Names::mailFunction("reschedule"), notice->toJson(), itemId);
}

template <typename Kind>
QCoro::Task<BackendResult<void>> DatedItemCalls<Kind>::softDeleteItem(QUuid itemId)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return notAuthenticated();
    // This device's copy names the owner; an item it does not hold is the server's to judge.
    const typename Kind::Item* held
        = StoreRows::byIds<typename Kind::Item>(m_store, { itemId }).value(itemId);
    if (held && DatedItemRows<Kind>::ownerOf(*held, *user) != *user)
        co_return OwnerDeletion::refused(DatedItemNames<Kind>::word(), itemId);
    co_return co_await DirectWrites::softDelete(
        m_client, DatedItemNames<Kind>::items(), itemId, DatedItemNames<Kind>::word());
}

template class DatedItemCalls<EventKind>;
template class DatedItemCalls<AppointmentKind>;
