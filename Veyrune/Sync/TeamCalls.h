#pragma once

#include "Veyrune/Backend/TeamMemberRecords.h"
#include "Veyrune/Backend/TeamRecords.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>

class BackendClient;

// The teams a user owns and their members, read from the server each time a
// screen needs them (nothing is kept here), and the one way a team's people
// become partners of an item, whatever its kind.
class TeamCalls
{
public:
    // The role a member marked primary gets, and the role of the others.
    struct Roles
    {
        QString primary;
        QString secondary;
    };
    // Makes one person a partner of the item in the role.
    using AddPartner = std::function<QCoro::Task<BackendResult<void>>(QUuid userId, QString role)>;

    explicit TeamCalls(BackendClient& client)
        : m_client(client)
    { }

    // A new team the signed-in user owns; its id.
    QCoro::Task<BackendResult<QUuid>> createTeam(QString name, std::optional<QString> description);
    // Invites the person with exactly this address (in any letter case) to
    // the team in `role` ("participant" or "viewer"): a "pending" membership
    // invited by the signed-in user, the address stored as given; its id.
    // Nobody found by it (the user themselves included) answers 404 "User
    // not found with email: " and the address; a membership the person has
    // already is refused by the server and passes through.
    QCoro::Task<BackendResult<QUuid>> addTeamMemberByEmail(QUuid teamId, QString email, QString role);
    // A "pending" membership of the person in `role`, invited by the
    // signed-in user, at `email`; its id.
    QCoro::Task<BackendResult<QUuid>> addTeamMember(QUuid teamId, QUuid userId, QString email, QString role);
    // Deletes the team and, with it, its memberships; a team that is not the
    // user's (or gone) is a failure, not a silent success.
    QCoro::Task<BackendResult<void>> deleteTeam(QUuid teamId);

    // The signed-in user's own teams, newest first; not those the user is a member of.
    QCoro::Task<BackendResult<QList<TeamDTO>>> fetchTeams();
    // Every membership of the team, declined ones too, oldest first.
    QCoro::Task<BackendResult<QList<TeamMemberDTO>>> fetchTeamMembers(QUuid teamId);
    // Every member who has not declined and has an account becomes a partner,
    // one after another in membership order: in `roles.primary` when named
    // among `primaryUserIds`, else in `roles.secondary`. Only a failed read of
    // the members is answered (and then nothing is written); a member who
    // cannot be added is skipped and the others still are.
    QCoro::Task<BackendResult<void>> assignTeam(
        QUuid teamId, QList<QUuid> primaryUserIds, Roles roles, AddPartner addPartner);

private:
    BackendClient& m_client;
};
