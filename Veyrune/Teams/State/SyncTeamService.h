#pragma once

#include "TeamAssignmentTarget.h"
#include "TeamService.h"

class SyncService;

// The team picker's server side over the sync engine's team calls, handing
// teams to one item through its kind's assignment.
class SyncTeamService final : public TeamService
{
public:
    SyncTeamService(SyncService& sync, TeamAssignmentTarget target);

    QCoro::Task<BackendResult<QList<Team>>> fetchTeams() override;
    QCoro::Task<BackendResult<QList<TeamMember>>> fetchTeamMembers(QUuid teamId) override;
    QCoro::Task<BackendResult<void>> assign(QUuid teamId, QList<QUuid> primaryUserIds) override;

private:
    SyncService& m_sync;
    TeamAssignmentTarget m_target;
};
