#pragma once

#include "Veyrune/Sync/Engine/SyncDomain.h"

#include "Veyrune/Backend/TeamMemberRecords.h"
#include "Veyrune/Backend/TeamRecords.h"

#include <QList>
#include <QSet>
#include <QUuid>

class LocalTeam;
class LocalTeamMember;

// The teams the user owns and their memberships in the sync pipeline. The
// pull reads them whole, without a watermark: every owned team and, at the
// same time, every membership of the owned teams; a row the server no longer
// lists (a team deleted, a member removed) leaves the store once a read
// arrived whole. The push upserts rows flagged pending by their id, so that
// a retried upload finds the row the first one stored. Register it after
// the odysseys.
class TeamSyncDomain : public SyncDomain
{
public:
    QString name() const override;
    SyncedTables tables() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<Result<void>> pull(SyncContext& context) override;

    // Exposed for the tests: how the rows of a whole read land in the store.
    // Gives the ids of the teams held afterwards.
    static QSet<QUuid> applyTeams(SyncContext& context, const QList<TeamDTO>& rows);
    // `teamIds`: the teams whose memberships the read asked for.
    static void applyMembers(
        SyncContext& context, const QList<TeamMemberDTO>& rows, const QSet<QUuid>& teamIds);

    // The rows as they go up: a team always as the signed-in user's, with
    // an empty description for none; a membership with its own id.
    static TeamDTO teamRow(const LocalTeam& team, const QUuid& userId);
    static TeamMemberDTO memberRow(const LocalTeamMember& member);
};
