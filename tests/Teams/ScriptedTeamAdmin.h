#pragma once

#include "ScriptedTeams.h"

#include "Veyrune/Teams/State/TeamAdmin.h"

#include <QCoro/QCoroTimer>

#include <chrono>
#include <memory>

// The Teams tab's server side, scripted: the roster's teams and members
// answer the reads; every change is recorded, and a failure can be asked for.
class ScriptedTeamAdmin : public TeamAdmin
{
public:
    struct Added
    {
        QUuid teamId;
        QUuid userId;
        QString email;
        TeamMemberRole role;
    };

    ScriptedTeams roster;
    QList<ProfileRow> people;
    bool failCreate = false;
    // The team is made on a later turn of the event loop, as a server answers.
    bool holdCreate = false;
    // A search waits while this holds true, as a slow server keeps one.
    std::shared_ptr<bool> holdSearch = std::make_shared<bool>(false);
    bool failAddByEmail = false;
    bool failRemove = false;
    bool failDelete = false;
    // Addresses whose membership the server refuses.
    QStringList refusedAddresses;
    QList<std::pair<QString, std::optional<QString>>> created;
    QList<Added> added;
    QList<QUuid> removed;
    QList<QUuid> deletedTeams;
    QStringList searches;

    QCoro::Task<BackendResult<QList<Team>>> fetchTeams() override { return roster.fetchTeams(); }
    QCoro::Task<BackendResult<QList<TeamMember>>> fetchTeamMembers(QUuid teamId) override
    {
        return roster.fetchTeamMembers(teamId);
    }
    QCoro::Task<BackendResult<QUuid>> createTeam(QString name, std::optional<QString> description) override
    {
        if (holdCreate)
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (failCreate)
            co_return ScriptedTeams::refusal();
        created.append({ name, description });
        Team& team = roster.add(name, {});
        team.description = description;
        roster.teams.prepend(roster.teams.takeLast()); // newest first
        co_return roster.teams.first().id;
    }
    QCoro::Task<BackendResult<void>> addMember(
        QUuid teamId, QUuid userId, QString email, TeamMemberRole role) override
    {
        if (refusedAddresses.contains(email))
            co_return ScriptedTeams::refusal();
        added.append({ teamId, userId, email, role });
        co_return BackendResult<void> {};
    }
    QCoro::Task<BackendResult<void>> addMemberByEmail(
        QUuid teamId, QString email, TeamMemberRole role) override
    {
        if (failAddByEmail) {
            BackendError error;
            error.httpStatus = 404;
            error.message = QStringLiteral("User not found with email: ") + email;
            co_return error;
        }
        added.append({ teamId, {}, email, role });
        co_return BackendResult<void> {};
    }
    QCoro::Task<BackendResult<void>> removeMember(QUuid membershipId) override
    {
        if (failRemove)
            co_return ScriptedTeams::refusal();
        removed.append(membershipId);
        co_return BackendResult<void> {};
    }
    QCoro::Task<BackendResult<void>> deleteTeam(QUuid teamId) override
    {
        if (failDelete)
            co_return ScriptedTeams::refusal();
        deletedTeams.append(teamId);
        co_return BackendResult<void> {};
    }
    QCoro::Task<BackendResult<QList<ProfileRow>>> searchProfiles(QString term) override
    {
        searches.append(term);
        // Nothing of this object is read once held: whoever asked may close it meanwhile.
        const QList<ProfileRow> known = people;
        const std::shared_ptr<bool> held = holdSearch;
        while (*held)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        QList<ProfileRow> found;
        for (const ProfileRow& person : known) {
            if (person.displayName.value_or(QString()).contains(term, Qt::CaseInsensitive)
                || person.connectionEmail.value_or(QString()).contains(term, Qt::CaseInsensitive))
                found.append(person);
        }
        co_return found;
    }

    static ProfileRow person(const char* name, const char* email)
    {
        ProfileRow row;
        row.id = QUuid::createUuid();
        if (name)
            row.displayName = QString::fromUtf8(name);
        if (email)
            row.connectionEmail = QString::fromUtf8(email);
        return row;
    }
};
