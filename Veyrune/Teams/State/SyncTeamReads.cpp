#include "SyncTeamReads.h"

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

namespace SyncTeamReads {

QCoro::Task<BackendResult<QList<Team>>> teams(SyncService& sync)
{
    return valuesOf<Team>(sync.teams().fetchTeams());
}

QCoro::Task<BackendResult<QList<TeamMember>>> members(SyncService& sync, QUuid teamId)
{
    return valuesOf<TeamMember>(sync.teams().fetchTeamMembers(teamId));
}

} // namespace SyncTeamReads
