#include "TeamReader.h"

namespace TeamLoading {

QCoro::Task<BackendResult<QList<TeamWithMembers>>> loadAll(std::shared_ptr<TeamReader> reader)
{
    const BackendResult<QList<Team>> teams = co_await reader->fetchTeams();
    if (!teams)
        co_return teams.error();
    QList<TeamWithMembers> loaded;
    loaded.reserve(teams->size());
    for (const Team& team : *teams) {
        const BackendResult<QList<TeamMember>> members = co_await reader->fetchTeamMembers(team.id);
        if (!members)
            co_return members.error();
        loaded.append({ team, *members });
    }
    co_return loaded;
}

} // namespace TeamLoading
