#include "SyncTeamService.h"

#include "SyncTeamReads.h"

#include "Veyrune/Sync/SyncService.h"

SyncTeamService::SyncTeamService(SyncService& sync, ItemRef target)
    : m_sync(sync)
    , m_target(target)
{ }

QCoro::Task<BackendResult<QList<Team>>> SyncTeamService::fetchTeams()
{
    return SyncTeamReads::teams(m_sync);
}

QCoro::Task<BackendResult<QList<TeamMember>>> SyncTeamService::fetchTeamMembers(QUuid teamId)
{
    return SyncTeamReads::members(m_sync, teamId);
}

QCoro::Task<BackendResult<void>> SyncTeamService::assign(QUuid teamId, QList<QUuid> primaryUserIds)
{
    return m_sync.teams().assignTeam(m_target.kind, m_target.id, teamId, primaryUserIds);
}
