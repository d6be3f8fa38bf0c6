#pragma once

#include "TeamService.h"

#include "Veyrune/Models/ItemRef.h"

class SyncService;

// The team picker's server side over the sync engine's team calls, handing
// teams to one item through its kind's assignment.
class SyncTeamService final : public TeamService
{
public:
    SyncTeamService(SyncService& sync, ItemRef target);

    QCoro::Task<BackendResult<QList<Team>>> fetchTeams() override;
    QCoro::Task<BackendResult<QList<TeamMember>>> fetchTeamMembers(QUuid teamId) override;
    QCoro::Task<BackendResult<void>> assign(QUuid teamId, QList<QUuid> primaryUserIds) override;

private:
    SyncService& m_sync;
    ItemRef m_target;
};
