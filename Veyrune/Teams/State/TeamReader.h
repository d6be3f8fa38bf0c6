#pragma once

#include "TeamWithMembers.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QUuid>

#include <memory>

// The reads every team screen makes: the user's own teams and a team's
// memberships, straight from the server each time.
class TeamReader
{
public:
    virtual ~TeamReader() = default;

    // The signed-in user's own teams, newest first.
    virtual QCoro::Task<BackendResult<QList<Team>>> fetchTeams() = 0;
    // All memberships of the team, oldest first.
    virtual QCoro::Task<BackendResult<QList<TeamMember>>> fetchTeamMembers(QUuid teamId) = 0;
};

namespace TeamLoading {

// Every team with all of its memberships, whatever their status, the teams
// read one after another; the first failure answers and the rest is not
// read. The reader is shared: a screen closed meanwhile does not take it along.
QCoro::Task<BackendResult<QList<TeamWithMembers>>> loadAll(std::shared_ptr<TeamReader> reader);

} // namespace TeamLoading
