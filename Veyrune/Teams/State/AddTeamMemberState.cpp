#include "AddTeamMemberState.h"

#include "TeamText.h"

#include <QPointer>

AddTeamMemberState::AddTeamMemberState(
    std::shared_ptr<TeamAdmin> admin, QUuid teamId, std::function<void()> onAdd, QObject* parent)
    : QObject(parent)
    , m_admin(std::move(admin))
    , m_teamId(teamId)
    , m_onAdd(std::move(onAdd))
{ }

void AddTeamMemberState::setEmail(const QString& email)
{
    m_email = email;
    Q_EMIT changed();
}

void AddTeamMemberState::setRole(TeamMemberRole role)
{
    m_role = role;
    Q_EMIT changed();
}

bool AddTeamMemberState::canAdd() const
{
    return !m_adding && !TeamText::trimmed(m_email).isEmpty();
}

QString AddTeamMemberState::normalised(const QString& email)
{
    return TeamText::trimmed(email).toLower();
}

QCoro::Task<void> AddTeamMemberState::addMember()
{
    const QString address = normalised(m_email);
    if (address.isEmpty() || m_adding)
        co_return;
    QPointer<AddTeamMemberState> self(this);
    // Kept here: the sheet may be cancelled before the server answers.
    const std::function<void()> onAdd = m_onAdd;
    m_adding = true;
    m_error.reset();
    Q_EMIT changed();
    const BackendResult<void> result = co_await m_admin->addMemberByEmail(m_teamId, address, m_role);
    if (result && onAdd)
        onAdd();
    if (!self)
        co_return;
    if (result) {
        Q_EMIT self->added();
        co_return;
    }
    self->m_error = AddFailed + result.error().description();
    self->m_adding = false;
    Q_EMIT self->changed();
}
