#include "SyncTeamAdmin.h"

#include "SyncTeamReads.h"

#include "Veyrune/Sync/SyncService.h"

namespace {

// Only whether it worked: the screens reload what they show.
template <typename T>
QCoro::Task<BackendResult<void>> done(QCoro::Task<BackendResult<T>> pending)
{
    const BackendResult<T> result = co_await std::move(pending);
    if (!result)
        co_return result.error();
    co_return BackendResult<void> {};
}

} // namespace

QCoro::Task<BackendResult<QList<Team>>> SyncTeamAdmin::fetchTeams()
{
    return SyncTeamReads::teams(m_sync);
}

QCoro::Task<BackendResult<QList<TeamMember>>> SyncTeamAdmin::fetchTeamMembers(QUuid teamId)
{
    return SyncTeamReads::members(m_sync, teamId);
}

QCoro::Task<BackendResult<QUuid>> SyncTeamAdmin::createTeam(QString name, std::optional<QString> description)
{
    return m_sync.teams().createTeam(std::move(name), std::move(description));
}

QCoro::Task<BackendResult<void>> SyncTeamAdmin::addMember(
    QUuid teamId, QUuid userId, QString email, TeamMemberRole role)
{
    return done(m_sync.teams().addTeamMember(teamId, userId, std::move(email), TeamMember::roleText(role)));
}

QCoro::Task<BackendResult<void>> SyncTeamAdmin::addMemberByEmail(
    QUuid teamId, QString email, TeamMemberRole role)
{
    return done(m_sync.teams().addTeamMemberByEmail(teamId, std::move(email), TeamMember::roleText(role)));
}

QCoro::Task<BackendResult<void>> SyncTeamAdmin::removeMember(QUuid membershipId)
{
    return m_sync.invitations().deleteTeamMember(membershipId);
}

QCoro::Task<BackendResult<void>> SyncTeamAdmin::deleteTeam(QUuid teamId)
{
    return m_sync.teams().deleteTeam(teamId);
}

QCoro::Task<BackendResult<QList<ProfileRow>>> SyncTeamAdmin::searchProfiles(QString term)
{
    return m_sync.people().fetchConnectedProfiles(std::move(term));
}
