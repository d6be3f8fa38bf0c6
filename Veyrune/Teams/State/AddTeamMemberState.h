#pragma once

#include "TeamAdmin.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

// The "Add Member" sheet's rules: an address and a default role; the person
// with that address becomes a pending member. A failure is said in the sheet,
// which stays open with what was typed.
class AddTeamMemberState : public QObject
{
    Q_OBJECT

public:
    static inline const QString AddFailed = QStringLiteral("Failed to add member: ");

    AddTeamMemberState(std::shared_ptr<TeamAdmin> admin, QUuid teamId, std::function<void()> onAdd,
        QObject* parent = nullptr);

    const QString& email() const { return m_email; }
    void setEmail(const QString& email);
    TeamMemberRole role() const { return m_role; }
    void setRole(TeamMemberRole role);
    bool isAdding() const { return m_adding; }
    const std::optional<QString>& errorMessage() const { return m_error; }
    bool canAdd() const;
    // Spaces and tabs off both ends, lower-cased.
    static QString normalised(const QString& email);

    QCoro::Task<void> addMember();

Q_SIGNALS:
    void changed();
    // Added: the sheet closes.
    void added();

private:
    std::shared_ptr<TeamAdmin> m_admin;
    QUuid m_teamId;
    std::function<void()> m_onAdd;
    QString m_email;
    TeamMemberRole m_role = TeamMemberRole::viewer;
    bool m_adding = false;
    std::optional<QString> m_error;
};
