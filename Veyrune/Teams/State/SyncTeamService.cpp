#include "SyncTeamService.h"

#include "Veyrune/Sync/SyncService.h"

namespace {

// The sync engine's answers turned into the screens' values. These run
// without the service: a sheet closed meanwhile may have taken it along.
QCoro::Task<BackendResult<QList<Team>>> teamsOf(QCoro::Task<BackendResult<QList<TeamDTO>>> pending)
{
    const BackendResult<QList<TeamDTO>> rows = co_await std::move(pending);
    if (!rows)
        co_return rows.error();
    QList<Team> teams;
    for (const TeamDTO& row : *rows)
        teams.append(Team::fromRow(row));
    co_return teams;
}

QCoro::Task<BackendResult<QList<TeamMember>>> membersOf(
    QCoro::Task<BackendResult<QList<TeamMemberDTO>>> pending)
{
    const BackendResult<QList<TeamMemberDTO>> rows = co_await std::move(pending);
    if (!rows)
        co_return rows.error();
    QList<TeamMember> members;
    for (const TeamMemberDTO& row : *rows)
        members.append(TeamMember::fromRow(row));
    co_return members;
}

} // namespace

SyncTeamService::SyncTeamService(SyncService& sync, TeamAssignmentTarget target)
    : m_sync(sync)
    , m_target(target)
{ }

QCoro::Task<BackendResult<QList<Team>>> SyncTeamService::fetchTeams()
{
    return teamsOf(m_sync.fetchTeams());
}

QCoro::Task<BackendResult<QList<TeamMember>>> SyncTeamService::fetchTeamMembers(QUuid teamId)
{
    return membersOf(m_sync.fetchTeamMembers(teamId));
}

QCoro::Task<BackendResult<void>> SyncTeamService::assign(QUuid teamId, QList<QUuid> primaryUserIds)
{
    const QUuid item = m_target.itemId;
    switch (m_target.kind) {
    case TeamAssignmentTarget::Kind::goal:
        return m_sync.assignTeamToGoal(item, teamId, primaryUserIds);
    case TeamAssignmentTarget::Kind::task:
        return m_sync.assignTeamToTask(item, teamId, primaryUserIds);
    case TeamAssignmentTarget::Kind::habit:
        return m_sync.assignTeamToHabit(item, teamId, primaryUserIds);
    case TeamAssignmentTarget::Kind::event:
        return m_sync.assignTeamToEvent(item, teamId, primaryUserIds);
    case TeamAssignmentTarget::Kind::appointment:
        return m_sync.assignTeamToAppointment(item, teamId, primaryUserIds);
    case TeamAssignmentTarget::Kind::odyssey:
        break;
    }
    return m_sync.assignTeamToOdyssey(item, teamId, primaryUserIds);
}
