#include "TeamPickerState.h"

#include <QPointer>

#include <algorithm>
#include <iterator>

TeamPickerState::TeamPickerState(
    std::unique_ptr<TeamService> service, std::function<void()> onAssigned, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service))
    , m_onAssigned(std::move(onAssigned))
{ }

TeamPickerState::~TeamPickerState() = default;

TeamPickerState::Content TeamPickerState::content() const
{
    if (m_loading)
        return Content::loading;
    return m_teams.isEmpty() ? Content::empty : Content::list;
}

QList<TeamMember> TeamPickerState::listedMembers() const
{
    return m_selected ? m_selected->acceptedMembers() : QList<TeamMember> {};
}

bool TeamPickerState::isSelected(const TeamWithMembers& team) const
{
    return m_selected && m_selected->team.id == team.team.id;
}

bool TeamPickerState::isPrimary(const TeamMember& member) const
{
    return member.userId && m_primary.contains(*member.userId);
}

QString TeamPickerState::roleLabel(const TeamMember& member) const
{
    return TeamMember::roleName(isPrimary(member) ? TeamMemberRole::participant : TeamMemberRole::viewer);
}

QCoro::Task<void> TeamPickerState::loadTeams()
{
    QPointer<TeamPickerState> self(this);
    m_loading = true;
    Q_EMIT changed();
    const auto finish = [self](const std::optional<QList<TeamWithMembers>>& teams, const QString& error) {
        if (!self)
            return;
        if (teams)
            self->m_teams = *teams;
        else
            self->m_error = LoadFailed + error;
        self->m_loading = false;
        Q_EMIT self->changed();
    };

    const BackendResult<QList<TeamWithMembers>> teams = co_await TeamLoading::loadAll(m_service);
    if (!teams) {
        finish(std::nullopt, teams.error().description());
        co_return;
    }
    QList<TeamWithMembers> offered;
    // A team nobody accepted has nobody to give the item to yet.
    std::copy_if(teams->cbegin(), teams->cend(), std::back_inserter(offered),
        [](const TeamWithMembers& entry) { return !entry.acceptedMembers().isEmpty(); });
    finish(offered, QString());
}

void TeamPickerState::pickTeam(const QUuid& teamId)
{
    if (m_selected && m_selected->team.id == teamId) {
        m_selected.reset();
    } else {
        for (const TeamWithMembers& team : m_teams)
            if (team.team.id == teamId)
                m_selected = team;
    }
    m_primary.clear();
    Q_EMIT changed();
}

void TeamPickerState::toggleMember(const TeamMember& member)
{
    if (!member.userId)
        return;
    if (!m_primary.remove(*member.userId))
        m_primary.insert(*member.userId);
    Q_EMIT changed();
}

QCoro::Task<void> TeamPickerState::assignTeam()
{
    if (!m_selected || m_assigning)
        co_return;
    QPointer<TeamPickerState> self(this);
    // Kept here: the picker may be closed before the server answers.
    const std::function<void()> onAssigned = m_onAssigned;
    m_assigning = true;
    m_error.reset();
    Q_EMIT changed();

    const BackendResult<void> result
        = co_await m_service->assign(m_selected->team.id, QList<QUuid>(m_primary.begin(), m_primary.end()));
    if (result && onAssigned)
        onAssigned();
    if (!self)
        co_return;
    self->m_assigning = false;
    if (!result)
        self->m_error = AssignFailed + result.error().description();
    Q_EMIT self->changed();
    if (result)
        Q_EMIT self->assigned();
}
