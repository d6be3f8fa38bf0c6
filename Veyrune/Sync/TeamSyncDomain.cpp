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

// The memberships are read in pages by id range, all under way together:
// the server builds the pages side by side, and each is decoded as it
// arrives instead of one answer of every membership at the end.
constexpr int MemberPages = 8;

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
// change not sent yet: the push offers them again. Gives the ids of the
// candidates that stay.
template <typename Model>
QSet<QUuid> removeUnlisted(ModelContext& store, const QList<Model*>& candidates, const QSet<QUuid>& listed)
{
    UnsentChanges unsent(store);
    QSet<QUuid> kept;
    for (Model* local : candidates) {
        const QUuid id = local->localId();
        if (listed.contains(id) || unsent.contains(*local))
            kept.insert(id);
        else
            store.remove(local);
    }
    return kept;
}

template <typename Row>
QSet<QUuid> idsOf(const QList<Row>& rows)
{
    const QList<QUuid> ids = StoreRows::idsOf(rows);
    return QSet<QUuid>(ids.cbegin(), ids.cend());
}

QSet<QUuid> heldTeams(ModelContext& store)
{
    QSet<QUuid> ids;
    for (const LocalTeam* team : StoreRows::fetchAll<LocalTeam>(store))
        ids.insert(team->localId());
    return ids;
}

// The first id of a page: the pages split the ids' first byte evenly.
QUuid pageStart(int page)
{
    return QUuid(uint(page * 256 / MemberPages) << 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// The memberships of every team the user owns, as the row policies let the
// owner read them.
std::vector<QCoro::Task<BackendResult<QList<TeamMemberDTO>>>> readOwnMembers(SyncContext& context)
{
    std::vector<QCoro::Task<BackendResult<QList<TeamMemberDTO>>>> reads;
    for (int page = 0; page < MemberPages; ++page) {
        QueryBuilder members = context.client.from(QStringLiteral("v_own_team_members"));
        members.select(QStringLiteral("id,team_id,user_id,email,display_name,profile_picture_url,role,status,"
                                      "invited_by,created_at,updated_at"));
        if (page > 0)
            members.gte(QStringLiteral("id"), pageStart(page));
        if (page + 1 < MemberPages)
            members.lt(QStringLiteral("id"), pageStart(page + 1));
        members.cancelledBy(context.cancel);
        reads.push_back(members.decodeRows<TeamMemberDTO>());
    }
    return reads;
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
    // The teams and their memberships are read at once: the memberships are
    // asked by their team's owner, not by the ids the teams' answer brings.
    QueryBuilder teams = context.client.from(QStringLiteral("teams"));
    teams.select(QStringLiteral("*"))
        .eq(QStringLiteral("owner_id"), context.userId)
        .cancelledBy(context.cancel);
    QCoro::Task<BackendResult<QList<TeamDTO>>> teamsRead = teams.decodeRows<TeamDTO>();
    std::vector<QCoro::Task<BackendResult<QList<TeamMemberDTO>>>> memberReads = readOwnMembers(context);

    // A failed read of the teams says nothing: the members of the teams held
    // are still judged.
    const BackendResult<QList<TeamDTO>> pulled = co_await std::move(teamsRead);
    const QSet<QUuid> held = pulled ? applyTeams(context, *pulled) : heldTeams(context.modelContext);
    QList<TeamMemberDTO> arrived;
    bool whole = true;
    for (auto& read : memberReads) {
        const BackendResult<QList<TeamMemberDTO>> page = co_await std::move(read);
        if (!page) {
            whole = false;
            continue;
        }
        // A team made between the two reads comes with the next pull.
        for (const TeamMemberDTO& member : *page) {
            if (held.contains(member.teamId))
                arrived.append(member);
        }
    }
    // The read of every page judges every team held: a page lost leaves the
    // memberships it would have listed where they are.
    if (!held.isEmpty() && !context.isCancelled())
        applyMembers(context, arrived, whole ? held : QSet<QUuid> {});
    (void)context.modelContext.save();
}

QSet<QUuid> TeamSyncDomain::applyTeams(SyncContext& context, const QList<TeamDTO>& rows)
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
    const QSet<QUuid> kept = removeUnlisted(store, StoreRows::fetchAll<LocalTeam>(store), idsOf(rows));
    QList<LocalTeamMember*> orphans;
    for (LocalTeamMember* member : StoreRows::fetchAll<LocalTeamMember>(store)) {
        if (!kept.contains(member->teamId()))
            orphans.append(member);
    }
    removeUnlisted(store, orphans, {});
    return kept;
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
