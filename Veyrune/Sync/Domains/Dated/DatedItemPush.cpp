#include "DatedItemPush.h"

#include "DatedItemRows.h"
#include "DatedItemTables.h"
#include "Veyrune/Sync/Domains/DatedSteps.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/OwnerDeletion.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

namespace {

constexpr QStringView ServiceTag = u"[SyncService]";
constexpr int StepsListed = 3;

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A stage of this domain: a refused batch goes again row by row.
PushStage stageOf(const SyncedTable& table, const QString& failureLine)
{
    PushStage stage { table, failureLine };
    stage.rowsMayBeOthers = true;
    stage.isolateRowFailures = true;
    return stage;
}

} // namespace

template <typename Kind>
DatedItemPush<Kind>::DatedItemPush(SyncContext& context)
    : ItemPushRun(context)
    , m_items(context.modelContext)
{ }

template <typename Kind>
QCoro::Task<BackendResult<void>> DatedItemPush<Kind>::run()
{
    if (m_context.userId.isNull())
        co_return BackendResult<void> {};
    const QList<Table<DatedItemPush>> tables { &DatedItemPush::pushItems, &DatedItemPush::pushSteps,
        &DatedItemPush::pushAttendees, &DatedItemPush::pushNotes };
    co_return co_await runTables(*this, tables);
}

template <typename Kind>
QCoro::Task<void> DatedItemPush<Kind>::pushItems()
{
    const auto changes = LocalChanges<Item>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<PushRow> rows;
    rows.reserve(changes.rows.size());
    for (Item* item : std::as_const(changes.rows)) {
        const QUuid owner = DatedItemRows<Kind>::ownerOf(*item, m_context.userId);
        if (OwnerDeletion::keptLocal(m_context, *item, owner, changes.recordOf(item)))
            continue;
        rows.append(PushStage::rowOf(
            *item, DatedItemRows<Kind>::itemUpload(*item, m_context.userId), changes.recordOf(item)));
    }
    using Names = DatedItemNames<Kind>;
    // A failed upload is logged: the rows stay pending and go with the next
    // sync, and the line is the one trace of why they have not arrived yet.
    co_await pushChanged(stageOf(DatedItemTables<Kind>::items(),
                             QStringLiteral("[Sync][ERROR] Upsert %1:").arg(Names::items())),
        changes, rows);
}

template <typename Kind>
QCoro::Task<void> DatedItemPush<Kind>::pushSteps()
{
    const auto changes = LocalChanges<Step>::read(m_context.modelContext, m_context.sweepPendingRows);
    markDatedSteps(m_context.modelContext, changes.rows, DatedItemNames<Kind>::word());
    const QString word = DatedItemNames<Kind>::word();
    Log::debug(ServiceTag, Log::Marker::Counts,
        QStringLiteral("Push: Found %1 changed %2 steps").arg(changes.rows.size()).arg(word));
    for (const Step* step : changes.rows.mid(0, StepsListed))
        Log::writeDebug(
            QStringLiteral("[SyncService]    - '%1' pending=%2 startDate=%3")
                .arg(step->title(), flag(step->pending()), ColumnCodec::dateDescription(step->startDate())));
    QList<PushRow> rows;
    rows.reserve(changes.rows.size());
    for (Step* step : std::as_const(changes.rows))
        rows.append(PushStage::rowOf(*step, DatedItemRows<Kind>::stepUpload(*step), changes.recordOf(step)));
    const PushStage stage = stageOf(DatedItemTables<Kind>::steps(),
        QStringLiteral("[SyncService] ❌ ERROR uploading %1 steps:").arg(word));
    if (!rows.isEmpty()) {
        Log::debug(ServiceTag, Log::Marker::Push,
            QStringLiteral("Uploading %1 %2 steps to server...").arg(rows.size()).arg(word));
        const PushOutcome outcome = co_await upload(stage, rows);
        if (!outcome.error)
            Log::debug(ServiceTag, Log::Marker::Done,
                QStringLiteral("Successfully uploaded %1 %2 steps").arg(outcome.sent).arg(word));
    }
    co_await removeDeleted(stage, Step::entityDescription(), changes.deletions);
}

template <typename Kind>
QCoro::Task<void> DatedItemPush<Kind>::pushAttendees()
{
    const auto changes = LocalChanges<Attendee>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> itemIds;
    for (const Attendee* attendee : std::as_const(changes.rows))
        itemIds.append(Kind::itemOf(*attendee));
    const QHash<QUuid, Item*>& items = m_items.among(itemIds);
    QList<PushRow> rows;
    for (Attendee* attendee : std::as_const(changes.rows)) {
        // The people of an item are its owner's and editors' to list; anyone
        // else sends only the reply on the row that names them.
        const Item* item = items.value(Kind::itemOf(*attendee));
        const bool ownReply = attendee->userId() == m_context.userId;
        if (item && !ownReply && !DatedItemRows<Kind>::canWrite(*item, m_context.userId))
            continue;
        rows.append(PushStage::rowOf(
            *attendee, DatedItemRows<Kind>::attendeeUpload(*attendee), changes.recordOf(attendee)));
    }
    using Names = DatedItemNames<Kind>;
    co_await pushChanged(stageOf(DatedItemTables<Kind>::attendees(),
                             QStringLiteral("[Sync][ERROR] Upsert %1:").arg(Names::attendees())),
        changes, rows);
}

template <typename Kind>
QCoro::Task<void> DatedItemPush<Kind>::pushNotes()
{
    using Names = DatedItemNames<Kind>;
    StoreRows::Lookup<Item>& items = m_items;
    // A note of an item this store does not hold waits for its item.
    const std::function<bool(const Note&)> itemHeld = [&items](const Note& note) {
        return items.among({ Kind::itemOf(note) }).value(Kind::itemOf(note)) != nullptr;
    };
    PushStage stage { DatedItemTables<Kind>::notes(),
        QStringLiteral("[Sync][ERROR] Upsert %1:").arg(Names::notes()) };
    stage.isolateRowFailures = true;
    co_await pushOwnNotes<ContributorNoteRowOf<typename Kind::Keys>, Note>(
        stage, Kind::readStatus(), itemHeld);
}

template class DatedItemPush<EventKind>;
template class DatedItemPush<AppointmentKind>;
