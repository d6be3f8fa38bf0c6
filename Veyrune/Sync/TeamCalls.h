#pragma once

#include "Veyrune/Backend/TeamMemberRecords.h"
#include "Veyrune/Backend/TeamRecords.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Sync/Engine/SyncNow.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

class BackendClient;
class PartnerCalls;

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

    // `partners` writes the links of an assignment; `syncNow` sends an
    // appointment made here that the server does not have yet.
    TeamCalls(BackendClient& client, PartnerCalls& partners, SyncNow syncNow)
        : m_client(client)
        , m_partners(partners)
        , m_syncNow(std::move(syncNow))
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
    // A team's people become active partners of the item of `kind`: every
    // member who has not declined and has an account, one after another in
    // membership order, those named in `primaryUserIds` in the kind's primary
    // role ("editor" for goals, "contributor" for events and appointments,
    // else "participant"), the others in its secondary one ("attendee" for
    // events and appointments, else "viewer"). Only a failed read of the
    // members is answered (and then nothing is written); a member who cannot
    // be added is skipped and the others still are. An appointment must be on
    // the server first: when it is not, one unforced sync runs and it is
    // looked for again a second later; still missing, the call fails ("404")
    // with nothing written. A reminder has no partners: refused.
    QCoro::Task<BackendResult<void>> assignTeam(
        ItemKind kind, QUuid itemId, QUuid teamId, QList<QUuid> primaryUserIds);

private:
    QCoro::Task<BackendResult<void>> addMembers(
        ItemKind kind, QUuid itemId, QUuid teamId, QList<QUuid> primaryUserIds, Roles roles);
    template <typename Family>
    QCoro::Task<BackendResult<void>> assignTo(QUuid itemId, QUuid teamId, QList<QUuid> primaryUserIds);
    // Whether the item's row is in the table; a failed read counts as no.
    QCoro::Task<bool> isOnServer(QString table, QUuid itemId);

    BackendClient& m_client;
    PartnerCalls& m_partners;
    SyncNow m_syncNow;
};
