#include "InvitationCalls.h"

#include "DirectWrites.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

QCoro::Task<BackendResult<QList<PendingPartnerInvite>>> InvitationCalls::pendingInvitesOf(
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

QCoro::Task<BackendResult<QList<PendingPartnerInvite>>> InvitationCalls::fetchPendingPartnerInvites()
{
    const std::optional<User> user = m_client.auth().currentUser();
    if (!user || user->id.isNull())
        co_return DirectWrites::notSignedIn(QStringLiteral("User not authenticated"));
    const QString email = user->email.trimmed().toLower();
    if (email.isEmpty())
        co_return DirectWrites::notSignedIn(QStringLiteral("User has no email"));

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
