#pragma once

#include "Veyrune/Teams/State/TeamService.h"

#include <QHash>

// The team picker's server side, scripted: the teams and members it answers,
// the failures it answers instead, and what it was asked.
class ScriptedTeams : public TeamService
{
public:
    QList<Team> teams;
    QHash<QUuid, QList<TeamMember>> members;
    bool failTeams = false;
    bool failAssign = false;
    QList<QUuid> membersAsked;
    QList<std::pair<QUuid, QList<QUuid>>> assignments;

    static BackendError refusal() { return BackendError::fromHttp(500, "{\"message\":\"server down\"}"); }

    QCoro::Task<BackendResult<QList<Team>>> fetchTeams() override
    {
        if (failTeams)
            co_return refusal();
        co_return QList<Team>(teams); // a copy: the script answers the same again
    }
    QCoro::Task<BackendResult<QList<TeamMember>>> fetchTeamMembers(QUuid teamId) override
    {
        membersAsked.append(teamId);
        if (!members.contains(teamId))
            co_return refusal();
        co_return members.value(teamId);
    }
    QCoro::Task<BackendResult<void>> assign(QUuid teamId, QList<QUuid> primaryUserIds) override
    {
        if (failAssign)
            co_return refusal();
        assignments.append({ teamId, primaryUserIds });
        co_return BackendResult<void> {};
    }

    // A team of the given name with one member per status given, named
    // after the status and their place ("accepted 1").
    Team& add(const QString& name, const QList<TeamMemberStatus>& statuses)
    {
        Team team;
        team.id = QUuid::createUuid();
        team.name = name;
        teams.append(team);
        QList<TeamMember>& list = members[team.id];
        for (TeamMemberStatus status : statuses) {
            TeamMember member;
            member.id = QUuid::createUuid();
            member.teamId = team.id;
            member.userId = QUuid::createUuid();
            const char* word = status == TeamMemberStatus::accepted ? "accepted"
                : status == TeamMemberStatus::declined              ? "declined"
                                                                    : "pending";
            member.displayName = QStringLiteral("%1 %2").arg(QLatin1String(word)).arg(list.size() + 1);
            member.email = QStringLiteral("%1%2@example.test").arg(QLatin1String(word)).arg(list.size() + 1);
            member.status = status;
            list.append(member);
        }
        return teams.last();
    }
};
