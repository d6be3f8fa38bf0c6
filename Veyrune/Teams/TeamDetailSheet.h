#pragma once

#include "TeamPictures.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <functional>
#include <memory>

class Prompter;
class TeamAdmin;
class TeamDetailState;
struct TeamMember;
struct TeamWithMembers;

// One team as the Teams tab loaded it: its name and description, its
// members with role and status, and the ways to add or remove a member and
// to delete the team, each asked first. The members are one painted list
// (TeamMemberListView). Done only closes it. Its rules are
// TeamDetailState's.
class TeamDetailSheet : public QDialog
{
    Q_OBJECT

public:
    TeamDetailSheet(std::shared_ptr<TeamAdmin> admin, const TeamWithMembers& team,
        std::function<void()> onUpdate, TeamPictures pictures, Prompter& prompter, QWidget* parent = nullptr);
    ~TeamDetailSheet() override;

    TeamDetailState& state() const { return *m_state; }
    void openAddMember();

private:
    QCoro::Task<void> confirmRemove(TeamMember member);
    QCoro::Task<void> confirmDelete();

    std::shared_ptr<TeamAdmin> m_admin;
    std::function<void()> m_onUpdate;
    std::unique_ptr<TeamDetailState> m_state;
    TeamPictures m_pictures;
    Prompter& m_prompter;
};
