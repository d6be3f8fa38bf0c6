#pragma once

#include "Team.h"
#include "TeamMember.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QUuid>

// The server side of the team picker for one item: the user's teams, a
// team's members, and handing a team to the item.
class TeamService
{
public:
    virtual ~TeamService() = default;

    // The signed-in user's own teams, newest first.
    virtual QCoro::Task<BackendResult<QList<Team>>> fetchTeams() = 0;
    // All memberships of the team, oldest first.
    virtual QCoro::Task<BackendResult<QList<TeamMember>>> fetchTeamMembers(QUuid teamId) = 0;
    // The team's people become partners of the item; those named in
    // `primaryUserIds` in the item kind's primary role.
    virtual QCoro::Task<BackendResult<void>> assign(QUuid teamId, QList<QUuid> primaryUserIds) = 0;
};
