#include "TeamSyncDomain.h"

#include "ApplyRules.h"
#include "PushRun.h"
#include "StoreRows.h"
#include "UnsentChanges.h"

#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTeamMember.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <vector>

namespace {

constexpr qsizetype TeamsPerMemberRead = 100;

// The upload columns of a membership: the view's own columns (the member's
// name and picture) are not the table's.
const RecordFields::ColumnNames& memberColumnsLeftOut()
{
    static const RecordFields::ColumnNames columns { "display_name", "profile_picture_url", "created_at",
        "updated_at" };
    return columns;
}

const RecordFields::ColumnNames& teamColumnsLeftOut()
{
    static const RecordFields::ColumnNames columns { "created_at", "updated_at" };
    return columns;
}

class TeamPush : private PushRun
{
public:
    explicit TeamPush(SyncContext& context)
        : PushRun(context)
    { }

    QCoro::Task<BackendResult<void>> run()
    {
        const QList<Table<TeamPush>> tables { &TeamPush::pushTeams, &TeamPush::pushMembers };
        co_return co_await runTables(*this, tables);
    }

private:
    static PushStage stageOf(const char* table, const char* failureLine)
    {
        PushStage stage { QString::fromLatin1(table), QStringLiteral("id"),
            QString::fromLatin1(failureLine) };
        // One refused row (a member of a team deleted meanwhile) must not
        // hold the others back.
        stage.isolateRowFailures = true;
        stage.deletion = PushStage::Deletion::Hard;
        return stage;
    }

    QCoro::Task<void> pushTeams()
    {
        const auto changes
            = LocalChanges<LocalTeam>::read(m_context.modelContext, m_context.sweepPendingRows);
        QList<PushRow> rows;
        for (LocalTeam* team : std::as_const(changes.rows))
            rows.append(PushStage::rowOf(*team, TeamSyncDomain::teamRow(*team, m_context.userId),
                changes.recordOf(team), &teamColumnsLeftOut()));
        co_await pushChanged(stageOf("teams", "[Sync] ERROR upserting teams:"), changes, rows);
    }

    QCoro::Task<void> pushMembers()
    {
        const auto changes
            = LocalChanges<LocalTeamMember>::read(m_context.modelContext, m_context.sweepPendingRows);
        QList<PushRow> rows;
        for (LocalTeamMember* member : std::as_const(changes.rows))
            rows.append(PushStage::rowOf(*member, TeamSyncDomain::memberRow(*member),
                changes.recordOf(member), &memberColumnsLeftOut()));
        co_await pushChanged(stageOf("team_members", "[Sync] ERROR upserting team members:"), changes, rows);
    }
};

// Removes the local rows a whole read did not list, but not those holding a
// change not sent yet: the push offers them again.
template <typename Model>
void removeUnlisted(ModelContext& store, const QList<Model*>& candidates, const QSet<QUuid>& listed)
{
    UnsentChanges unsent(store);
    for (Model* local : candidates) {
        if (!listed.contains(local->localId()) && !unsent.contains(*local))
            store.remove(local);
    }
}

template <typename Row>
QSet<QUuid> idsOf(const QList<Row>& rows)
{
    const QList<QUuid> ids = StoreRows::idsOf(rows);
    return QSet<QUuid>(ids.cbegin(), ids.cend());
}

} // namespace

QString TeamSyncDomain::name() const
{
    return QStringLiteral("teams");
}

TeamDTO TeamSyncDomain::teamRow(const LocalTeam& team, const QUuid& userId)
{
    TeamDTO row;
    row.id = team.localId();
    row.ownerId = userId;
    row.name = team.name();
    row.description = team.desc().value_or(QString());
    return row;
}

TeamMemberDTO TeamSyncDomain::memberRow(const LocalTeamMember& member)
{
    TeamMemberDTO row;
    row.id = member.localId();
    row.teamId = member.teamId();
    if (!member.userId().isNull())
        row.userId = member.userId();
    row.email = member.email();
    row.role = member.role();
    row.status = member.status();
    row.invitedBy = member.invitedBy();
    return row;
}

QCoro::Task<BackendResult<void>> TeamSyncDomain::push(SyncContext& context)
{
    if (context.userId.isNull())
        co_return BackendResult<void> {};
    TeamPush push(context);
    co_return co_await push.run();
}

QCoro::Task<void> TeamSyncDomain::pull(SyncContext& context)
{
    if (context.userId.isNull())
        co_return;
    QueryBuilder teams = context.client.from(QStringLiteral("teams"));
    teams.select(QStringLiteral("*"))
        .eq(QStringLiteral("owner_id"), context.userId)
        .cancelledBy(context.cancel);
    // A failed read says nothing: the members of the teams held are still read.
    if (const BackendResult<QList<TeamDTO>> pulled = co_await teams.decodeRows<TeamDTO>())
        applyTeams(context, *pulled);
    (void)context.modelContext.save();

    const QList<LocalTeam*> held = StoreRows::fetchAll<LocalTeam>(context.modelContext);
    if (held.isEmpty() || context.isCancelled())
        co_return;
    // The teams go in groups: a thousand ids in one filter make an address
    // longer than servers take. The groups' reads go out together; each
    // group that arrives is judged on its own: a team whose read failed
    // keeps its memberships as they are.
    std::vector<QSet<QUuid>> groups;
    std::vector<QCoro::Task<BackendResult<QList<TeamMemberDTO>>>> reads;
    for (qsizetype first = 0; first < held.size(); first += TeamsPerMemberRead) {
        QSet<QUuid>& teamIds = groups.emplace_back();
        QVariantList ids;
        for (const LocalTeam* team : held.mid(first, TeamsPerMemberRead)) {
            teamIds.insert(team->localId());
            ids.append(team->localId().toString(QUuid::WithoutBraces));
        }
        QueryBuilder members = context.client.from(QStringLiteral("v_team_members"));
        members.select(QStringLiteral("*")).in(QStringLiteral("team_id"), ids).cancelledBy(context.cancel);
        reads.push_back(members.decodeRows<TeamMemberDTO>());
    }
    QList<TeamMemberDTO> arrived;
    QSet<QUuid> answered;
    for (std::size_t group = 0; group < reads.size(); ++group) {
        const BackendResult<QList<TeamMemberDTO>> pulled = co_await std::move(reads[group]);
        if (!pulled)
            continue;
        arrived.append(*pulled);
        answered.unite(groups[group]);
    }
    // Applied at once: the store is looked in once for all of them.
    applyMembers(context, arrived, answered);
    (void)context.modelContext.save();
}

void TeamSyncDomain::applyTeams(SyncContext& context, const QList<TeamDTO>& rows)
{
    ModelContext& store = context.modelContext;
    UnrecordedChanges unrecorded(store);
    ApplyRules<LocalTeam, TeamDTO> rules;
    rules.create = [](const TeamDTO& row) {
        auto team = std::make_unique<LocalTeam>(row.id, row.ownerId, row.name, row.description);
        team->setCreatedAt(row.createdAt);
        return team;
    };
    rules.editedAt = &TeamDTO::updatedAt;
    rules.accepts
        = [](const LocalTeam& local, const TeamDTO& row) { return row.updatedAt > local.updatedAt(); };
    rules.apply = [](LocalTeam& team, const TeamDTO& row, bool) {
        team.setName(row.name);
        team.setDesc(row.description);
        team.setUpdatedAt(row.updatedAt);
        team.setPending(false);
    };
    rules.applyTo(store, rows);
    // The read is every team the user owns: one it lacks was deleted there,
    // and its memberships with it.
    removeUnlisted(store, StoreRows::fetchAll<LocalTeam>(store), idsOf(rows));
    QSet<QUuid> kept;
    for (const LocalTeam* team : StoreRows::fetchAll<LocalTeam>(store))
        kept.insert(team->localId());
    QList<LocalTeamMember*> orphans;
    for (LocalTeamMember* member : StoreRows::fetchAll<LocalTeamMember>(store)) {
        if (!kept.contains(member->teamId()))
            orphans.append(member);
    }
    removeUnlisted(store, orphans, {});
}

void TeamSyncDomain::applyMembers(
    SyncContext& context, const QList<TeamMemberDTO>& rows, const QSet<QUuid>& teamIds)
{
    ModelContext& store = context.modelContext;
    UnrecordedChanges unrecorded(store);
    ApplyRules<LocalTeamMember, TeamMemberDTO> rules;
    rules.create = [](const TeamMemberDTO& row) {
        auto member = std::make_unique<LocalTeamMember>(
            row.id, row.teamId, row.userId.value_or(QUuid()), row.email, row.role, row.status, row.invitedBy);
        member->setCreatedAt(row.createdAt);
        return member;
    };
    rules.editedAt = &TeamMemberDTO::updatedAt;
    rules.accepts = [](const LocalTeamMember& local, const TeamMemberDTO& row) {
        return row.updatedAt > local.updatedAt();
    };
    rules.apply = [](LocalTeamMember& member, const TeamMemberDTO& row, bool) {
        member.setRole(row.role);
        member.setStatus(row.status);
        member.setDisplayName(row.displayName);
        member.setProfilePictureUrl(row.profilePictureUrl);
        member.setUpdatedAt(row.updatedAt);
        member.setPending(false);
    };
    // The asked teams' members held before the apply: the rows it adds are all
    // listed, and a read after it would first write and then read them all back.
    const Result<QList<LocalTeamMember*>> asked = StoreRows::whereIn<LocalTeamMember>(
        store, QStringLiteral("teamId"), QList<QUuid>(teamIds.cbegin(), teamIds.cend()));
    rules.applyTo(store, rows);
    // A failed read of the store judges nothing.
    if (asked)
        removeUnlisted(store, *asked, idsOf(rows));
}
