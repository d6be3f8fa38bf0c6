#pragma once

#include "Team.h"
#include "TeamMember.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>

class SyncService;

// The sync engine's team rows as the screens' values.
namespace SyncTeamReads {

QCoro::Task<BackendResult<QList<Team>>> teams(SyncService& sync);
QCoro::Task<BackendResult<QList<TeamMember>>> members(SyncService& sync, QUuid teamId);

} // namespace SyncTeamReads
