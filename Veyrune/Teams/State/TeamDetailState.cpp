#include "TeamDetailState.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QPointer>

TeamDetailState::TeamDetailState(
    std::shared_ptr<TeamAdmin> admin, TeamWithMembers team, std::function<void()> onUpdate, QObject* parent)
    : QObject(parent)
    , m_admin(std::move(admin))
    , m_team(std::move(team))
    , m_onUpdate(std::move(onUpdate))
{ }

QString TeamDetailState::membersHeader() const
{
    return QStringLiteral("Members (%1)").arg(m_team.members.size());
}

QString TeamDetailState::removeQuestion(const TeamMember& member)
{
    return QStringLiteral("Are you sure you want to remove %1 from this team?").arg(member.shownName());
}

QString TeamDetailState::deleteQuestion() const
{
    return QStringLiteral(
        "Are you sure you want to delete %1? This will remove all team members and cannot be "
        "undone.")
        .arg(m_team.team.name);
}

void TeamDetailState::setError(std::optional<QString> error)
{
    if (error == m_error)
        return;
    m_error = std::move(error);
    Q_EMIT changed();
}

QCoro::Task<void> TeamDetailState::removeMember(TeamMember member)
{
    QPointer<TeamDetailState> self(this);
    const std::function<void()> onUpdate = m_onUpdate;
    setError(std::nullopt);
    const BackendResult<void> removed = co_await m_admin->removeMember(member.id);
    if (!removed) {
        Log::line(u"[TeamDetailSheet]", {},
            QStringLiteral("Error removing member: ") + removed.error().description());
        if (self)
            self->setError(QStringLiteral("Failed to remove member: ") + removed.error().description());
        co_return;
    }
    if (onUpdate)
        onUpdate();
}

QCoro::Task<void> TeamDetailState::deleteTeam()
{
    QPointer<TeamDetailState> self(this);
    const std::function<void()> onUpdate = m_onUpdate;
    setError(std::nullopt);
    const BackendResult<void> deleted = co_await m_admin->deleteTeam(m_team.team.id);
    if (!deleted) {
        Log::line(u"[TeamDetailSheet]", {},
            QStringLiteral("Error deleting team: ") + deleted.error().description());
        if (self)
            self->setError(QStringLiteral("Failed to delete team: ") + deleted.error().description());
        co_return;
    }
    if (onUpdate)
        onUpdate();
    if (self)
        Q_EMIT self->deleted();
}
