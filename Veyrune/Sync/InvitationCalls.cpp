#include "InvitationCalls.h"

#include "Veyrune/Sync/Domains/Dated/DatedKindOf.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"
#include "Veyrune/Sync/Engine/DomainRuns.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

namespace {

const QString NotAuthenticated = QStringLiteral("Not authenticated");
const QString Accepted = QStringLiteral("accepted");

const QString PartnerInvite = QStringLiteral("partner_invite");
const QString AttendeeInvitation = QStringLiteral("attendee_invitation");

void logFailure(const QString& line, const BackendError& error)
{
    Log::write(line + error.description());
}

// The word of the kinds whose invitations are answered by id.
std::optional<QString> datedWord(ItemKind kind)
{
    return visitDatedKind(
        kind,
        [](auto dated) -> std::optional<QString> {
            return DatedItemNames<typename decltype(dated)::type>::word();
        },
        [] { return std::optional<QString>(); });
}

// "[Sync][ERROR] Failed to accept event invite: ",
// "[Sync][ERROR] Failed to decline appointment attendee invitation: " …
QString failureLine(QStringView answer, const QString& word, const QString& invitation)
{
    const QString what
        = invitation == PartnerInvite ? QStringLiteral("invite") : QStringLiteral("attendee invitation");
    return QStringLiteral("[Sync][ERROR] Failed to %1 %2 %3: ").arg(answer, word, what);
}

} // namespace

template <typename Row>
QCoro::Task<BackendResult<QList<Row>>> InvitationCalls::addressedRowsOf(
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
    // Newest first: left to the server, the order would change from one read
    // to the next (a view without an order has none), and the list would
    // reshuffle under the user between two syncs.
    co_return co_await m_client.from(view)
        .select(QStringLiteral("*"))
        .orFilter(addressedToUser)
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Descending)
        .template decodeRows<Row>();
}

QCoro::Task<BackendResult<QList<PendingPartnerInvite>>> InvitationCalls::fetchPendingPartnerInvites()
{
    const std::optional<User> user = m_client.auth().currentUser();
    if (!user || user->id.isNull())
        co_return DirectWrites::notSignedIn(QStringLiteral("User not authenticated"));
    const QString email = user->email.trimmed().toLower();
    if (email.isEmpty())
        co_return DirectWrites::notSignedIn(QStringLiteral("User has no email"));

    auto goalInvites = co_await addressedRowsOf<PendingPartnerInvite>(
        QStringLiteral("v_pending_goal_partner_invites"), user->id, email);
    if (!goalInvites)
        co_return goalInvites.error();
    QList<PendingPartnerInvite> invites = std::move(goalInvites).value();
    // The task and habit views are extras: one that fails adds nothing.
    const QStringList optionalViews { QStringLiteral("v_pending_task_partner_invites"),
        QStringLiteral("v_pending_habit_partner_invites") };
    for (const QString& view : optionalViews) {
        auto more = co_await addressedRowsOf<PendingPartnerInvite>(view, user->id, email);
        if (more)
            invites.append(*more);
    }
    co_return invites;
}

template <typename Row>
QCoro::Task<BackendResult<QList<Row>>> InvitationCalls::pendingItemInvites(QString view, QString failureLine)
{
    const std::optional<User> user = m_client.auth().currentUser();
    if (!user || user->id.isNull())
        co_return DirectWrites::notSignedIn(NotAuthenticated);
    const QString email = user->email.trimmed().toLower();
    if (email.isEmpty())
        co_return DirectWrites::notSignedIn(QStringLiteral("User has no email"));
    auto rows = co_await addressedRowsOf<Row>(view, user->id, email);
    if (!rows)
        logFailure(failureLine, rows.error());
    co_return rows;
}

template <typename Row>
QCoro::Task<BackendResult<QList<Row>>> InvitationCalls::pendingAttendeeInvites(
    QString view, QString failureLine)
{
    if (!m_client.auth().currentUserId())
        co_return DirectWrites::notSignedIn(NotAuthenticated);
    // Attendee invitations always name the invitee's account; the view
    // shows the user's own.
    auto rows = co_await m_client.from(view).select(QStringLiteral("*")).template decodeRows<Row>();
    if (!rows)
        logFailure(failureLine, rows.error());
    co_return rows;
}

QCoro::Task<BackendResult<QList<PendingTeamMemberInvite>>> InvitationCalls::fetchPendingTeamInvites()
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    // Who invited comes from the view itself: its "display_name" is the
    // member's own name, not the inviter's.
    co_return co_await m_client.from(QStringLiteral("v_team_members"))
        .select(QStringLiteral(
            "id,team_id,team_name,role,invited_by,inviter_display_name,inviter_email,created_at"))
        .eq(QStringLiteral("user_id"), *user)
        .eq(QStringLiteral("status"), QStringLiteral("pending"))
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Descending, QueryBuilder::Nulls::Last)
        .decodeRows<PendingTeamMemberInvite>();
}

QCoro::Task<BackendResult<QList<EventInviteDTO>>> InvitationCalls::fetchPendingEventInvites()
{
    co_return co_await pendingItemInvites<EventInviteDTO>(QStringLiteral("v_pending_event_partner_invites"),
        QStringLiteral("[Sync][ERROR] Failed to fetch pending event invites: "));
}

QCoro::Task<BackendResult<QList<AppointmentInviteDTO>>> InvitationCalls::fetchPendingAppointmentInvites()
{
    co_return co_await pendingItemInvites<AppointmentInviteDTO>(
        QStringLiteral("v_pending_appointment_partner_invites"),
        QStringLiteral("[Sync][ERROR] Failed to fetch pending appointment invites: "));
}

QCoro::Task<BackendResult<QList<EventAttendeeInviteDTO>>>
InvitationCalls::fetchPendingEventAttendeeInvitations()
{
    co_return co_await pendingAttendeeInvites<EventAttendeeInviteDTO>(
        QStringLiteral("v_pending_event_attendee_invitations"),
        QStringLiteral("[Sync][ERROR] ❌ Failed to fetch pending event attendee invitations: "));
}

QCoro::Task<BackendResult<QList<AppointmentAttendeeInviteDTO>>>
InvitationCalls::fetchPendingAppointmentAttendeeInvitations()
{
    co_return co_await pendingAttendeeInvites<AppointmentAttendeeInviteDTO>(
        QStringLiteral("v_pending_appointment_attendee_invitations"),
        QStringLiteral("[Sync][ERROR] ❌ Failed to fetch pending appointment attendee invitations: "));
}

QCoro::Task<BackendResult<void>> InvitationCalls::answerByToken(QString function, QString token)
{
    const QJsonObject params = InviteTokenParams { token }.toJson();
    const BackendResult<QJsonValue> answer = co_await m_client.rpc(function, params);
    if (!answer)
        co_return answer.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> InvitationCalls::acceptPartnerInvite(QString token)
{
    // Held before the request: the calls may be gone when it answers.
    const SyncNow arrival = m_arrival;
    const BackendResult<void> accepted
        = co_await answerByToken(QStringLiteral("accept_partner_invite"), token);
    // The item was shared long before, so nothing of it is past this
    // device's watermark: the sync's reads of shared items bring it whole,
    // now rather than at a poll the throttle may put off.
    if (accepted && arrival)
        co_await arrival();
    co_return accepted;
}

QCoro::Task<BackendResult<void>> InvitationCalls::declinePartnerInvite(QString token)
{
    co_return co_await answerByToken(QStringLiteral("decline_partner_invite"), token);
}

QCoro::Task<BackendResult<QJsonValue>> InvitationCalls::answerById(
    QString function, QUuid inviteId, QString failureLine)
{
    const QJsonObject params { { QStringLiteral("p_invite_id"), uuidText(inviteId) } };
    const BackendResult<QJsonValue> answer = co_await m_client.rpc(function, params);
    if (!answer)
        logFailure(failureLine, answer.error());
    co_return answer;
}

QCoro::Task<BackendResult<QUuid>> InvitationCalls::acceptById(
    QString function, QUuid inviteId, QString failureLine)
{
    const BackendResult<QJsonValue> answer = co_await answerById(function, inviteId, failureLine);
    if (!answer)
        co_return answer.error();
    const std::optional<QUuid> item = RecordCoding::parseUuid(answer->toString());
    if (!item) {
        const BackendError error = BackendError::decoding(QStringLiteral("The answer is not the item's id"));
        logFailure(failureLine, error);
        co_return error;
    }
    co_return *item;
}

QCoro::Task<BackendResult<void>> InvitationCalls::declineById(
    QString function, QUuid inviteId, QString failureLine)
{
    const BackendResult<QJsonValue> answer = co_await answerById(function, inviteId, failureLine);
    if (!answer)
        co_return answer.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<QUuid>> InvitationCalls::acceptDated(
    ItemKind kind, QUuid inviteId, QString invitation)
{
    const std::optional<QString> word = datedWord(kind);
    if (!word)
        co_return DirectWrites::refusedFor(kind, QStringLiteral("invitation by id"));
    BackendResult<QUuid> accepted = co_await acceptById(QStringLiteral("accept_%1_%2").arg(*word, invitation),
        inviteId, failureLine(u"accept", *word, invitation));
    if (accepted)
        co_await m_runs.pull(kind);
    co_return accepted;
}

QCoro::Task<BackendResult<void>> InvitationCalls::declineDated(
    ItemKind kind, QUuid inviteId, QString invitation)
{
    const std::optional<QString> word = datedWord(kind);
    if (!word)
        co_return DirectWrites::refusedFor(kind, QStringLiteral("invitation by id"));
    co_return co_await declineById(QStringLiteral("decline_%1_%2").arg(*word, invitation), inviteId,
        failureLine(u"decline", *word, invitation));
}

QCoro::Task<BackendResult<QUuid>> InvitationCalls::acceptPartnerInvite(ItemKind kind, QUuid inviteId)
{
    co_return co_await acceptDated(kind, inviteId, PartnerInvite);
}

QCoro::Task<BackendResult<void>> InvitationCalls::declinePartnerInvite(ItemKind kind, QUuid inviteId)
{
    co_return co_await declineDated(kind, inviteId, PartnerInvite);
}

QCoro::Task<BackendResult<QUuid>> InvitationCalls::acceptAttendeeInvitation(ItemKind kind, QUuid inviteId)
{
    co_return co_await acceptDated(kind, inviteId, AttendeeInvitation);
}

QCoro::Task<BackendResult<void>> InvitationCalls::declineAttendeeInvitation(ItemKind kind, QUuid inviteId)
{
    co_return co_await declineDated(kind, inviteId, AttendeeInvitation);
}

QCoro::Task<BackendResult<void>> InvitationCalls::acceptTeamInvite(QUuid membershipId)
{
    QueryBuilder update = m_client.from(QStringLiteral("team_members"));
    update.update(QJsonObject { { QStringLiteral("status"), Accepted } })
        .eq(QStringLiteral("id"), membershipId);
    co_return co_await DirectWrites::provedWrite(update, QStringLiteral("team_members"));
}

QCoro::Task<BackendResult<void>> InvitationCalls::deleteTeamMember(QUuid membershipId)
{
    QueryBuilder removal = m_client.from(QStringLiteral("team_members"));
    removal.remove().eq(QStringLiteral("id"), membershipId);
    co_return co_await DirectWrites::provedWrite(removal, QStringLiteral("team_members"));
}
