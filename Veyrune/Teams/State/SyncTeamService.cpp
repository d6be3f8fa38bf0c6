#include "SyncTeamService.h"

#include "Veyrune/Sync/SyncService.h"

namespace {

// The sync engine's rows turned into the screens' values. This runs without
// the service: a sheet closed meanwhile may have taken it along.
template <typename Value, typename Row>
QCoro::Task<BackendResult<QList<Value>>> valuesOf(QCoro::Task<BackendResult<QList<Row>>> pending)
{
    const BackendResult<QList<Row>> rows = co_await std::move(pending);
    if (!rows)
        co_return rows.error();
    QList<Value> values;
    values.reserve(rows->size());
    for (const Row& row : *rows)
        values.append(Value::fromRow(row));
    co_return values;
}

} // namespace

SyncTeamService::SyncTeamService(SyncService& sync, TeamAssignmentTarget target)
    : m_sync(sync)
    , m_target(target)
{ }

QCoro::Task<BackendResult<QList<Team>>> SyncTeamService::fetchTeams()
{
    return valuesOf<Team>(m_sync.fetchTeams());
}

QCoro::Task<BackendResult<QList<TeamMember>>> SyncTeamService::fetchTeamMembers(QUuid teamId)
{
    return valuesOf<TeamMember>(m_sync.fetchTeamMembers(teamId));
}

QCoro::Task<BackendResult<void>> SyncTeamService::assign(QUuid teamId, QList<QUuid> primaryUserIds)
{
    return m_sync.assignTeam(m_target.kind, m_target.itemId, teamId, primaryUserIds);
}
