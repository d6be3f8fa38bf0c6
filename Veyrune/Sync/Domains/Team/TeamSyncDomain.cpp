#include "TeamSyncDomain.h"

#include "TeamTables.h"

#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/PushRun.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTeamMember.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <vector>

namespace {

// The memberships are read in pages by id range, all under way together:
// the server builds the pages side by side, and each is decoded as it
// arrives instead of one answer of every membership at the end.
constexpr int MemberPageCount = 8;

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
    static PushStage stageOf(const SyncedTable& table, const char* failureLine)
    {
        PushStage stage { table, QString::fromLatin1(failureLine) };
        // One refused row (a member of a team deleted meanwhile) must not
        // hold the others back.
        stage.isolateRowFailures = true;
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
        co_await pushChanged(stageOf(TeamTables::teams(), "[Sync] ERROR upserting teams:"), changes, rows);
    }

    QCoro::Task<void> pushMembers()
    {
        const auto changes
            = LocalChanges<LocalTeamMember>::read(m_context.modelContext, m_context.sweepPendingRows);
        QList<PushRow> rows;
        for (LocalTeamMember* member : std::as_const(changes.rows))
            rows.append(PushStage::rowOf(*member, TeamSyncDomain::memberRow(*member),
                changes.recordOf(member), &memberColumnsLeftOut()));
        co_await pushChanged(
            stageOf(TeamTables::members(), "[Sync] ERROR upserting team members:"), changes, rows);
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
    return QUuid(uint(page * 256 / MemberPageCount) << 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// The memberships of every team the user owns, as the row policies let the
// owner read them.
std::vector<QCoro::Task<BackendResult<QList<TeamMemberDTO>>>> readOwnMembers(SyncContext& context)
{
    std::vector<QCoro::Task<BackendResult<QList<TeamMemberDTO>>>> reads;
    for (int page = 0; page < MemberPageCount; ++page) {
        QueryBuilder members = context.client.from(QStringLiteral("v_own_team_members"));
        members.select(QStringLiteral("id,team_id,user_id,email,display_name,profile_picture_url,role,status,"
                                      "invited_by,created_at,updated_at"));
        if (page > 0)
            members.gte(QStringLiteral("id"), pageStart(page));
        if (page + 1 < MemberPageCount)
            members.lt(QStringLiteral("id"), pageStart(page + 1));
        members.cancelledBy(context.cancel);
        // Decoded on a worker thread while the main thread stores what came before.
        reads.push_back(members.decodeRowsAside<TeamMemberDTO>());
    }
    return reads;
}

const ApplyRules<LocalTeamMember, TeamMemberDTO>& memberRules()
{
    static const ApplyRules<LocalTeamMember, TeamMemberDTO> rules = [] {
        return ApplyRules<LocalTeamMember, TeamMemberDTO>::of(
            TeamTables::members(),
            [](const TeamMemberDTO& row) {
                return std::make_unique<LocalTeamMember>(LocalTeamMember::Fields { row.id, row.teamId,
                    row.userId.value_or(QUuid()), row.email, row.displayName, row.profilePictureUrl, row.role,
                    row.status, row.invitedBy, row.createdAt, row.updatedAt, false });
            },
            [](LocalTeamMember& member, const TeamMemberDTO& row, bool created) {
                // A new one was made with every column.
                if (created)
                    return;
                member.setRole(row.role);
                member.setStatus(row.status);
                member.setDisplayName(row.displayName);
                member.setProfilePictureUrl(row.profilePictureUrl);
                member.setUpdatedAt(row.updatedAt);
                member.setPending(false);
            });
    }();
    return rules;
}

// The memberships the store holds; none when it cannot be read.
std::optional<QList<LocalTeamMember*>> heldMemberships(ModelContext& store)
{
    // A first pull finds none to read.
    if (const Result<int> count = store.fetchCount<LocalTeamMember>(); count && *count == 0)
        return QList<LocalTeamMember*> {};
    Result<QList<LocalTeamMember*>> held = store.fetch<LocalTeamMember>();
    if (!held)
        return std::nullopt;
    return std::move(held).value();
}

const ApplyRules<LocalTeam, TeamDTO>& teamRules()
{
    static const ApplyRules<LocalTeam, TeamDTO> rules = [] {
        return ApplyRules<LocalTeam, TeamDTO>::of(
            TeamTables::teams(),
            [](const TeamDTO& row) {
                auto team = std::make_unique<LocalTeam>(row.id, row.ownerId, row.name, row.description);
                team->setCreatedAt(row.createdAt);
                return team;
            },
            [](LocalTeam& team, const TeamDTO& row, bool) {
                team.setName(row.name);
                team.setDesc(row.description);
                team.setUpdatedAt(row.updatedAt);
                team.setPending(false);
            });
    }();
    return rules;
}

// What the teams' read leaves: the teams held, and the memberships the
// store held once their teams' removals were done (read once for both).
struct HeldTeams
{
    QSet<QUuid> teams;
    std::optional<QList<LocalTeamMember*>> memberships;
};

HeldTeams applyTeamRows(ModelContext& store, const QList<TeamDTO>& rows)
{
    UnrecordedChanges unrecorded(store);
    QHash<QUuid, LocalTeam*> index = StoreRows::indexById(StoreRows::fetchAll<LocalTeam>(store));
    teamRules().applyTo(store, index, rows);
    // The read is every team the user owns: one it lacks was deleted there,
    // and its memberships with it.
    HeldTeams held { removeUnlisted(store, index.values(), idsOf(rows)), heldMemberships(store) };
    QList<LocalTeamMember*> orphans;
    for (LocalTeamMember* member : held.memberships.value_or(QList<LocalTeamMember*> {})) {
        if (!held.teams.contains(member->teamId()))
            orphans.append(member);
    }
    removeUnlisted(store, orphans, {});
    return held;
}

// A read of the memberships of some teams that lands page by page: each page
// is stored as it comes, and once every page came, the memberships of those
// teams that no page listed leave.
class MemberPages
{
public:
    // The teams' memberships are taken as the store held them before any
    // page lands (`held`: none when it could not be read, which judges
    // nothing). The pages' ids do not overlap, so the one a row matches is
    // among those no page listed yet: a lookup per page would ask the store
    // again for what it gave once, and a read at the end would read the
    // pages' rows back. The store keeps its objects while it lives, so these
    // stay valid across the waits; one removed or let go of meanwhile is left
    // out.
    MemberPages(
        ModelContext& store, const QSet<QUuid>& teamIds, const std::optional<QList<LocalTeamMember*>>& held)
        : m_store(store)
        , m_judged(held.has_value())
    {
        for (LocalTeamMember* member : held.value_or(QList<LocalTeamMember*> {})) {
            if (teamIds.contains(member->teamId()) && isStillStored(*member))
                m_unlisted.insert(member->localId(), member);
        }
    }

    void apply(const QList<TeamMemberDTO>& rows)
    {
        UnrecordedChanges unrecorded(m_store);
        if (!m_judged) {
            memberRules().applyTo(m_store, rows);
            return;
        }
        QHash<QUuid, LocalTeamMember*> index;
        for (const TeamMemberDTO& row : rows) {
            LocalTeamMember* member = m_unlisted.take(row.id);
            if (member && isStillStored(*member))
                index.insert(row.id, member);
        }
        memberRules().applyTo(m_store, index, rows);
    }

    void removeUnlisted()
    {
        if (!m_judged)
            return;
        UnrecordedChanges unrecorded(m_store);
        QList<LocalTeamMember*> unlisted;
        for (LocalTeamMember* member : std::as_const(m_unlisted)) {
            if (isStillStored(*member))
                unlisted.append(member);
        }
        ::removeUnlisted(m_store, unlisted, {});
    }

private:
    static bool isStillStored(const LocalTeamMember& member)
    {
        return member.isInserted() && !member.isDeleted();
    }

    ModelContext& m_store;
    bool m_judged;
    // The memberships held before the read that no page has listed yet.
    QHash<QUuid, LocalTeamMember*> m_unlisted;
};

} // namespace

QString TeamSyncDomain::name() const
{
    return QStringLiteral("teams");
}

SyncedTables TeamSyncDomain::tables() const
{
    return TeamTables::all();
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

QCoro::Task<Result<void>> TeamSyncDomain::pull(SyncContext& context)
{
    if (context.userId.isNull())
        co_return Result<void> {};
    // Teams and memberships carry the change stamp, and their removals leave
    // a line in the deletion log: while the question finds neither changed,
    // the lists read last are still the server's.
    if (!SyncQueries::anyMayHaveChanged(context,
            { QLatin1StringView("teams"), QLatin1StringView("team_members"),
                QLatin1StringView("sync_deletions") }))
        co_return Result<void> {};
    // The teams and their memberships are read at once (the memberships are
    // asked by their team's owner, not by the ids the teams' answer brings)
    // by a first pull and by a store that holds teams. Any other pull asks
    // for memberships only once the teams' answer lists a team: a user
    // without teams of their own sends the one read.
    ModelContext& store = context.modelContext;
    QueryBuilder teams = context.client.from(QStringLiteral("teams"));
    teams.select(QStringLiteral("*"))
        .eq(QStringLiteral("owner_id"), context.userId)
        .cancelledBy(context.cancel);
    QCoro::Task<BackendResult<QList<TeamDTO>>> teamsRead = teams.decodeRowsAside<TeamDTO>();
    const bool membersAtOnce = !context.since || !heldTeams(store).isEmpty();
    std::vector<QCoro::Task<BackendResult<QList<TeamMemberDTO>>>> memberReads;
    if (membersAtOnce)
        memberReads = readOwnMembers(context);

    // A failed read of the teams says nothing: the members of the teams held
    // are still judged.
    // A whole read that failed holds the watermark, so the next question
    // still finds what it would have brought.
    const BackendResult<QList<TeamDTO>> pulled = SyncQueries::bounded(context, co_await std::move(teamsRead));
    const HeldTeams held
        = pulled ? applyTeamRows(store, *pulled) : HeldTeams { heldTeams(store), heldMemberships(store) };
    // Saved before each wait: rows a fetch wrote into the store and left
    // unsaved across the event loop are taken back out, and written again.
    // After a failed save the pages are still awaited, and none is applied.
    PulledSaves saves(store, QStringLiteral("The pulled teams"));
    saves.save();
    const bool judging = saves.ok() && !held.teams.isEmpty() && !context.isCancelled();
    if (judging && !membersAtOnce)
        memberReads = readOwnMembers(context);
    MemberPages members(store, judging ? held.teams : QSet<QUuid> {}, held.memberships);
    bool whole = true;
    for (auto& read : memberReads) {
        const BackendResult<QList<TeamMemberDTO>> page
            = SyncQueries::bounded(context, co_await std::move(read));
        if (!page) {
            whole = false;
            continue;
        }
        if (!judging || !saves.ok() || context.isCancelled())
            continue;
        // A team made between the two reads comes with the next pull.
        QList<TeamMemberDTO> rows;
        for (const TeamMemberDTO& member : *page) {
            if (held.teams.contains(member.teamId))
                rows.append(member);
        }
        members.apply(rows);
        saves.save();
    }
    // Every page judges every team held: a page lost leaves the memberships
    // it would have listed where they are.
    if (judging && whole && saves.ok() && !context.isCancelled()) {
        members.removeUnlisted();
        saves.save();
    }
    co_return saves.result();
}

QSet<QUuid> TeamSyncDomain::applyTeams(SyncContext& context, const QList<TeamDTO>& rows)
{
    return applyTeamRows(context.modelContext, rows).teams;
}

void TeamSyncDomain::applyMembers(
    SyncContext& context, const QList<TeamMemberDTO>& rows, const QSet<QUuid>& teamIds)
{
    MemberPages pages(context.modelContext, teamIds, heldMemberships(context.modelContext));
    pages.apply(rows);
    pages.removeUnlisted();
}
