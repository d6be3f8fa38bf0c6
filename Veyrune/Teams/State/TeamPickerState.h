#pragma once

#include "TeamService.h"
#include "TeamWithMembers.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

// The team picker's rules, without widgets: the user's teams that have
// someone in them who accepted, one picked at a time, the members marked as
// primary, and the assignment. Teams are read from the server each time the
// picker opens; nothing is stored.
class TeamPickerState : public QObject
{
    Q_OBJECT

public:
    static inline const QString LoadFailed = QStringLiteral("Failed to load teams: ");
    static inline const QString AssignFailed = QStringLiteral("Failed to assign team: ");

    // What the picker shows.
    enum class Content { loading, empty, list };

    // `onAssigned` runs after an assignment succeeded, also when the picker
    // was closed while it ran.
    TeamPickerState(
        std::unique_ptr<TeamService> service, std::function<void()> onAssigned, QObject* parent = nullptr);
    ~TeamPickerState() override;

    const QList<TeamWithMembers>& teams() const { return m_teams; }
    const std::optional<TeamWithMembers>& selectedTeam() const { return m_selected; }
    const QSet<QUuid>& primaryMemberIds() const { return m_primary; }
    bool isLoading() const { return m_loading; }
    bool isAssigning() const { return m_assigning; }
    const std::optional<QString>& errorMessage() const { return m_error; }

    Content content() const;
    // A team is picked and no assignment runs.
    bool canAssign() const { return m_selected && !m_assigning; }
    // The accepted members of the picked team; only they can be marked.
    QList<TeamMember> listedMembers() const;
    bool isSelected(const TeamWithMembers& team) const;
    bool isPrimary(const TeamMember& member) const;
    // "Participant" for a member marked primary, else "Viewer".
    QString roleLabel(const TeamMember& member) const;

    // Reads the teams and, one team after another, their members; a team
    // nobody accepted is left out. A failure keeps what was there and says so.
    QCoro::Task<void> loadTeams();
    // Picks the team, or drops it when it is the one picked; marks start over.
    void pickTeam(const QUuid& teamId);
    // Marks or unmarks the member as primary.
    void toggleMember(const TeamMember& member);
    // Hands the picked team to the item with the marked members as primary.
    QCoro::Task<void> assignTeam();

Q_SIGNALS:
    void changed();
    // The assignment succeeded; the picker closes.
    void assigned();

private:
    std::shared_ptr<TeamService> m_service;
    std::function<void()> m_onAssigned;
    QList<TeamWithMembers> m_teams;
    std::optional<TeamWithMembers> m_selected;
    QSet<QUuid> m_primary;
    bool m_loading = false;
    bool m_assigning = false;
    std::optional<QString> m_error;
};
