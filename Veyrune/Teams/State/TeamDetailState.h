#pragma once

#include "TeamAdmin.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The team detail sheet's rules: the team as the tab loaded it (the sheet
// never reloads it), removing a member and deleting the team on the server.
// A failure is logged and said in the sheet; a success tells the tab to reload.
class TeamDetailState : public QObject
{
    Q_OBJECT

public:
    TeamDetailState(std::shared_ptr<TeamAdmin> admin, TeamWithMembers team, std::function<void()> onUpdate,
        QObject* parent = nullptr);

    const TeamWithMembers& team() const { return m_team; }
    // "Members (3)": every member, whatever the status.
    QString membersHeader() const;
    static QString removeQuestion(const TeamMember& member);
    QString deleteQuestion() const;
    // The last removal's or deletion's failure, until the next one starts.
    const std::optional<QString>& errorMessage() const { return m_error; }

    QCoro::Task<void> removeMember(TeamMember member);
    QCoro::Task<void> deleteTeam();

Q_SIGNALS:
    // The team is gone: the sheet closes.
    void deleted();
    void changed();

private:
    void setError(std::optional<QString> error);

    std::shared_ptr<TeamAdmin> m_admin;
    TeamWithMembers m_team;
    std::function<void()> m_onUpdate;
    std::optional<QString> m_error;
};
