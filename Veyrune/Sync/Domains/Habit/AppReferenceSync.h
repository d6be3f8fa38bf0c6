#pragma once

#include "HabitTables.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/PushStage.h"
#include "Veyrune/Sync/Engine/RecordFields.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncContext.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Backend/AppReferenceRecords.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

// The applications linked to goals and habits ("goal_apps", "habit_apps"):
// one way of pulling, applying and uploading for both, with what differs per
// kind in AppLinkKind. A goal's link names its user; a habit's belongs to the
// habit's owner.
template <typename Link>
struct AppLinkKind;

template <>
struct AppLinkKind<LocalGoalAppRef>
{
    using Row = GoalAppRefDTO;
    using Owner = LocalGoal;
    static const SyncedTable& table() { return HabitTables::goalApps(); }
    static constexpr bool namesUser = true;
    static QUuid ownerOf(const Row& row) { return row.goal_id; }
    static QUuid ownerOf(const LocalGoalAppRef& link) { return link.goalId(); }
    static QList<LocalGoalAppRef*> linksOf(const Owner& owner) { return owner.goalApps(); }
    static void setLinks(Owner& owner, const QList<LocalGoalAppRef*>& links) { owner.setGoalApps(links); }
};

template <>
struct AppLinkKind<LocalHabitApp>
{
    using Row = HabitAppDTO;
    using Owner = LocalHabit;
    static const SyncedTable& table() { return HabitTables::habitApps(); }
    static constexpr bool namesUser = false;
    static QUuid ownerOf(const Row& row) { return row.habit_id; }
    static QUuid ownerOf(const LocalHabitApp& link) { return link.habitId(); }
    static QList<LocalHabitApp*> linksOf(const Owner& owner) { return owner.habitApps(); }
    static void setLinks(Owner& owner, const QList<LocalHabitApp*>& links) { owner.setHabitApps(links); }
};

namespace AppReferenceSync {

// The columns a pulled link writes into a local one.
const RecordFields::ColumnNames& placementColumns();

// The live links the user may see, and the links deleted since the lower bound.
template <typename Link>
QueryBuilder liveLinks(SyncContext& context)
{
    using Kind = AppLinkKind<Link>;
    QueryBuilder query = context.client.from(Kind::table().name);
    query.select(QStringLiteral("*")).cancelledBy(context.cancel);
    if constexpr (Kind::namesUser)
        query.eq(QStringLiteral("user_id"), context.userId);
    query.is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null);
    return query;
}

// What one pull read of a kind's links: the live ones and those deleted since
// the lower bound; both empty when nothing was read.
template <typename Link>
struct PulledLinks
{
    BackendResult<QList<typename AppLinkKind<Link>::Row>> live = QList<typename AppLinkKind<Link>::Row> {};
    BackendResult<QList<DeletedRowDTO>> deleted = QList<DeletedRowDTO> {};
};

// Reads the links when `changed` (the question says the table may have rows
// past the watermark, or something new here needs its links); otherwise
// nothing goes out.
template <typename Link>
QCoro::Task<PulledLinks<Link>> readLinks(SyncContext& context, bool changed)
{
    using Row = typename AppLinkKind<Link>::Row;
    PulledLinks<Link> pulled;
    if (!changed)
        co_return pulled;
    auto live = liveLinks<Link>(context).template decodeRows<Row>();
    auto deleted = SyncQueries::readDeletionsOf<Link>(context, AppLinkKind<Link>::table().name);
    pulled.live = co_await std::move(live);
    pulled.deleted = co_await std::move(deleted);
    co_return pulled;
}

// A pulled link updates the local one only when it changed later; a new one
// is attached to its goal or habit when that is here (also later, once it
// arrives). A link deleted on the server leaves, unless it changed here
// after the deletion: an older change not sent yet gives way to it.
template <typename Link>
void apply(SyncContext& context, const QList<typename AppLinkKind<Link>::Row>& rows,
    const QList<DeletedRowDTO>& deletions)
{
    using Kind = AppLinkKind<Link>;
    using Row = typename Kind::Row;
    ModelContext& store = context.modelContext;
    UnrecordedChanges unrecorded(store);
    const auto rules = ApplyRules<Link, Row>::of(
        Kind::table(),
        [](const Row& row) {
            return std::make_unique<Link>(
                row.id, Kind::ownerOf(row), row.app_name, row.app_path, row.bundle_identifier);
        },
        [](Link& link, const Row& row, bool created) {
            RecordFields::writeColumns(row, link, placementColumns());
            if (created)
                link.setCreatedAt(row.created_at);
            link.setPending(false);
        });
    rules.applyTo(store, rows);

    QList<QUuid> ownerIds;
    for (const Row& row : rows)
        ownerIds.append(Kind::ownerOf(row));
    const QHash<QUuid, typename Kind::Owner*> owners
        = StoreRows::byIds<typename Kind::Owner>(store, ownerIds);
    for (Link* link : StoreRows::byIds<Link>(store, StoreRows::idsOf(rows))) {
        typename Kind::Owner* owner = owners.value(Kind::ownerOf(*link));
        QList<Link*> links = owner ? Kind::linksOf(*owner) : QList<Link*> {};
        if (owner && !links.contains(link)) {
            links.append(link);
            Kind::setLinks(*owner, links);
        }
    }

    applyRemovals<Link>(store, Kind::table(), deletions);
}

// The row a link goes up as: every placement column, null when empty, and no
// deletion time (a link deleted on the server stays deleted when another
// device sends its copy).
template <typename Link>
PushRow uploadRow(Link& link, const QUuid& userId, std::optional<ChangeRecord> change)
{
    using Row = typename AppLinkKind<Link>::Row;
    static const RecordFields::ColumnNames leftOut { "deleted_at" };
    Row row = RecordFields::readRecord<Row>(link);
    if constexpr (AppLinkKind<Link>::namesUser)
        row.user_id = userId;
    return PushStage::rowOf(link, row, std::move(change), &leftOut);
}

} // namespace AppReferenceSync
