#pragma once

#include "TeamAdmin.h"

class SyncService;

// The Teams tab's server side over the sync engine's team calls.
class SyncTeamAdmin final : public TeamAdmin
{
public:
    explicit SyncTeamAdmin(SyncService& sync)
        : m_sync(sync)
    { }

    QCoro::Task<BackendResult<QList<Team>>> fetchTeams() override;
    QCoro::Task<BackendResult<QList<TeamMember>>> fetchTeamMembers(QUuid teamId) override;
    QCoro::Task<BackendResult<QUuid>> createTeam(QString name, std::optional<QString> description) override;
    QCoro::Task<BackendResult<void>> addMember(
        QUuid teamId, QUuid userId, QString email, TeamMemberRole role) override;
    QCoro::Task<BackendResult<void>> addMemberByEmail(
        QUuid teamId, QString email, TeamMemberRole role) override;
    QCoro::Task<BackendResult<void>> removeMember(QUuid membershipId) override;
    QCoro::Task<BackendResult<void>> deleteTeam(QUuid teamId) override;
    QCoro::Task<BackendResult<QList<ProfileRow>>> searchProfiles(QString term) override;

private:
    SyncService& m_sync;
};
