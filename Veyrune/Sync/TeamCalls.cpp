#include "TeamCalls.h"

#include "DirectWrites.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

QCoro::Task<BackendResult<QList<TeamDTO>>> TeamCalls::fetchTeams()
{
    const std::optional<QUuid> user = DirectWrites::signedInUser(m_client);
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    QueryBuilder query = m_client.from(QStringLiteral("teams"));
    query.select(QStringLiteral("*"))
        .eq(QStringLiteral("owner_id"), *user)
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Descending, QueryBuilder::Nulls::Last);
    co_return co_await query.decodeRows<TeamDTO>();
}

QCoro::Task<BackendResult<QList<TeamMemberDTO>>> TeamCalls::fetchTeamMembers(QUuid teamId)
{
    QueryBuilder query = m_client.from(QStringLiteral("v_team_members"));
    query.select(QStringLiteral("*"))
        .eq(QStringLiteral("team_id"), teamId)
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last);
    co_return co_await query.decodeRows<TeamMemberDTO>();
}

QCoro::Task<BackendResult<void>> TeamCalls::assignTeam(
    QUuid teamId, QList<QUuid> primaryUserIds, Roles roles, AddPartner addPartner)
{
    const BackendResult<QList<TeamMemberDTO>> members = co_await fetchTeamMembers(teamId);
    if (!members)
        co_return members.error();
    for (const TeamMemberDTO& member : *members) {
        // A member invited by address alone has no account to share with yet.
        if (member.hasDeclined() || !member.userId)
            continue;
        const QString& role = primaryUserIds.contains(*member.userId) ? roles.primary : roles.secondary;
        // One member who cannot be added does not keep the others out.
        (void)co_await addPartner(*member.userId, role);
    }
    co_return BackendResult<void> {};
}
