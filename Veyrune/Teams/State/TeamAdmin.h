#pragma once

#include "TeamReader.h"

#include "Veyrune/Backend/ProfileRecords.h"

#include <optional>

// The server side of the Teams tab and its sheets: the team reads, and the
// changes the owner makes straight on the server.
class TeamAdmin : public TeamReader
{
public:
    // A new team of the signed-in user's; its id.
    virtual QCoro::Task<BackendResult<QUuid>> createTeam(QString name, std::optional<QString> description)
        = 0;
    // A pending membership of the person, found by a search, at `email`.
    virtual QCoro::Task<BackendResult<void>> addMember(
        QUuid teamId, QUuid userId, QString email, TeamMemberRole role)
        = 0;
    // A pending membership of whoever has exactly this address.
    virtual QCoro::Task<BackendResult<void>> addMemberByEmail(
        QUuid teamId, QString email, TeamMemberRole role)
        = 0;
    virtual QCoro::Task<BackendResult<void>> removeMember(QUuid membershipId) = 0;
    virtual QCoro::Task<BackendResult<void>> deleteTeam(QUuid teamId) = 0;
    // People the user may add, by address or display name.
    virtual QCoro::Task<BackendResult<QList<ProfileRow>>> searchProfiles(QString term) = 0;
};
