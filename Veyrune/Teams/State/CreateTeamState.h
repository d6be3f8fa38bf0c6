#pragma once

#include "TeamAdmin.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// The "Create Team" sheet's rules: a name and a description, then people
// found by a search, each with a role. Creating stores the team, then one
// pending membership per person found by address, one after another; a
// membership that fails is logged, the others still go, and the sheet stays
// open with the people it could not add and says so: Create again adds them
// to the team already made.
class CreateTeamState : public QObject
{
    Q_OBJECT

public:
    enum class Step { details, members };
    struct PendingMember
    {
        ProfileRow profile;
        TeamMemberRole role = TeamMemberRole::viewer;
    };
    static inline const QString CreateFailed = QStringLiteral("Failed to create team: ");
    // The pause after the last keystroke before a search goes out.
    static constexpr int SearchDelayMs = 300;

    CreateTeamState(
        std::shared_ptr<TeamAdmin> admin, std::function<void()> onCreate, QObject* parent = nullptr);

    Step step() const { return m_step; }
    QString title() const;
    const QString& name() const { return m_name; }
    void setName(const QString& name);
    const QString& description() const { return m_description; }
    void setDescription(const QString& description);
    bool canGoNext() const;
    void next();
    void back();

    const QString& searchQuery() const { return m_query; }
    void setSearchQuery(const QString& query);
    bool isSearching() const { return m_searching; }
    const QList<ProfileRow>& searchResults() const { return m_results; }
    void addResult(const ProfileRow& profile);
    bool isPending(const QUuid& profileId) const;

    const QList<PendingMember>& pendingMembers() const { return m_members; }
    void setRole(qsizetype index, TeamMemberRole role);
    void removeMember(qsizetype index);
    // "Team Members (3)", or "Team Members" with nobody yet.
    QString membersHeading() const;

    bool isCreating() const { return m_creating; }
    const std::optional<QString>& errorMessage() const { return m_error; }
    QCoro::Task<void> create();

    // A profile's first line: its name, else its address, else "Unknown User";
    // the address under it only when both are there; its letter ("?" for none).
    static QString firstLine(const ProfileRow& profile);
    static std::optional<QString> secondLine(const ProfileRow& profile);
    static QString initial(const ProfileRow& profile);

Q_SIGNALS:
    void changed();
    // Created: the sheet closes.
    void created();

private:
    QCoro::Task<void> search(QString term, quint64 generation);

    std::shared_ptr<TeamAdmin> m_admin;
    std::function<void()> m_onCreate;
    Step m_step = Step::details;
    QString m_name;
    QString m_description;
    QString m_query;
    QList<ProfileRow> m_results;
    bool m_searching = false;
    // Moves on with every change of the query: an older search writes nothing.
    quint64 m_searchGeneration = 0;
    QTimer m_searchDelay;
    QList<PendingMember> m_members;
    bool m_creating = false;
    std::optional<QString> m_error;
    // The team the first Create made, once it is made.
    std::optional<QUuid> m_team;
};
