#include "DatedItemPull.h"
#include "DatedItemPullLookups.h"
#include "DatedItemTables.h"

#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/NoLongerShared.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QSet>

#include <utility>

namespace {

constexpr QStringView ServiceTag = u"[SyncService]";

} // namespace

using DatedItemLookups::distinctIds;

template <typename Kind>
DatedItemPull<Kind>::DatedItemPull(SyncContext& context, std::shared_ptr<SyncNotices> notices)
    : m_context(context)
    , m_notices(std::move(notices))
    , m_saves(context.modelContext, QStringLiteral("The pulled %1").arg(DatedItemNames<Kind>::items()))
{ }

// A failed read ends the pull quietly for the user: nothing is applied, the
// watermark holds and the next sync asks again. This line is then the only
// trace that the read failed at all (a pull that keeps failing would
// otherwise look like one with nothing new), so it is kept.
template <typename Kind>
void DatedItemPull<Kind>::logFailure(const QString& what, const BackendError& error) const
{
    Log::line(u"[Sync][ERROR]", {},
        QStringLiteral("Pull %1 %2: %3").arg(DatedItemNames<Kind>::word(), what, error.description()));
}

template <typename Kind>
void DatedItemPull<Kind>::save()
{
    m_saves.save();
}

template <typename Kind>
QCoro::Task<Result<void>> DatedItemPull<Kind>::run()
{
    if (m_context.userId.isNull())
        co_return Result<void> {};
    SyncWatermark notesWatermark(
        m_context.modelContext, m_context.defaults, QString::fromLatin1(Kind::noteWatermark));
    if (!anythingMayHaveChanged(notesWatermark)) {
        // No note changed past the notes' watermark either: it moves on with the pull's.
        m_context.changes.advance(notesWatermark);
        co_return Result<void> {};
    }
    NoLongerShared<Item> sharedCopies(m_context);
    const DatedItemsPulled pulled = co_await fetchItems();
    if (m_context.isCancelled())
        co_return Result<void> {};
    if (!pulled.whole())
        m_context.changedReadFailed = true;
    // Stored before the child reads are asked for: a copy that left needs none.
    if (pulled.whole()) {
        removeNoLongerShared(sharedCopies, pulled);
        if (!m_saves.save())
            co_return m_saves.result();
    }
    // The rows under every item the store holds or is about to take are asked
    // for at once, and the items are applied while the answers come. Notes
    // are read by change for the items held before; an item new here (shared
    // with the user later, or attended) brings every note it has.
    QList<QUuid> held;
    for (const Item* item : StoreRows::fetchAll<Item>(m_context.modelContext))
        held.append(item->localId());
    m_heldItems.emplace(held.cbegin(), held.cend());
    QList<QUuid> arrived;
    for (const QUuid& id : StoreRows::idsOf(pulled.rows)) {
        if (!m_heldItems->contains(id))
            arrived.append(id);
    }
    arrived = distinctIds(arrived);
    const QList<QUuid> ids = held + arrived;
    for (const RemoteDatedItemDTO& row : pulled.rows)
        m_listedItems.insert(row.id);
    auto stepReads = chunkReads<typename Rows::StepRow>(DatedItemNames<Kind>::steps(), ids);
    auto attendeeReads = chunkReads<typename Rows::AttendeeRow>(DatedItemNames<Kind>::attendees(), ids);
    std::vector<QCoro::Task<BackendResult<QList<typename Rows::NoteRow>>>> noteReads;
    noteReads.push_back(
        rowsOf<typename Rows::NoteRow>(DatedItemNames<Kind>::notes(), held, notesWatermark.stored()));
    noteReads.push_back(rowsOf<typename Rows::NoteRow>(DatedItemNames<Kind>::notes(), arrived, std::nullopt));
    auto notesRows = SyncQueries::allParts<typename Rows::NoteRow>(std::move(noteReads));
    applyItems(pulled);
    save();

    co_await applyChunks(std::move(stepReads), &DatedItemPull::applySteps, QStringLiteral("steps"));
    co_await applyChunks(std::move(attendeeReads), &DatedItemPull::applyAttendees,
        QStringLiteral("attendees"), ids, &DatedItemPull::removeUnlistedAttendees);
    co_await settleRemovedAttendees();
    BackendResult<QList<typename Rows::NoteRow>> notes = co_await std::move(notesRows);
    if (!m_saves.ok())
        co_return m_saves.result();
    if (notes)
        co_await pullNotes(std::move(notes).value());
    else
        logFailure(QStringLiteral("notes"), notes.error());
    co_return m_saves.result();
}

template <typename Kind>
QCoro::Task<BackendResult<QList<RemoteDatedItemDTO>>> DatedItemPull<Kind>::itemsByIds(QList<QUuid> ids)
{
    SyncContext& context = m_context;
    // A named function, not a temporary in the co_await: GCC 12 may destroy
    // such a temporary twice.
    const std::function<QueryBuilder()> items = [&context] {
        QueryBuilder query = context.client.from(DatedItemNames<Kind>::items());
        query.select(QStringLiteral("*")).cancelledBy(context.cancel);
        return query;
    };
    co_return co_await SyncQueries::readChunked<RemoteDatedItemDTO>(
        items, QStringLiteral("id"), std::move(ids), SyncQueries::IdChunkSize);
}

// The items shared with the user through a live partner link, with the
// user's role on each: one read of the links, then the items by id.
template <typename Kind>
QCoro::Task<void> DatedItemPull<Kind>::fetchShared(DatedItemsPulled& pulled)
{
    // Without a live link the list is empty, which the question says unread.
    BackendResult<QList<typename Kind::RoleRow>> links = QList<typename Kind::RoleRow> {};
    const QString answer = DatedItemNames<Kind>::partnersAnswer();
    if (SyncQueries::mayHaveChanged(m_context, QLatin1StringView(answer.toLatin1())))
        links = co_await m_context.client.from(DatedItemNames<Kind>::partnersView())
                    .select(DatedItemNames<Kind>::itemColumn() + QStringLiteral(",role"))
                    .eq(QStringLiteral("user_id"), m_context.userId)
                    .eq(QStringLiteral("status"), QStringLiteral("active"))
                    .cancelledBy(m_context.cancel)
                    .template decodeRows<typename Kind::RoleRow>();
    if (!links) {
        logFailure(QStringLiteral("partner links"), links.error());
        pulled.rolesFailed = true;
        co_return;
    }
    for (const auto& link : *links)
        pulled.partnerRoles.insert(link.itemId, link.role);
    BackendResult<QList<RemoteDatedItemDTO>> shared
        = co_await itemsByIds(distinctIds(*links, &Kind::RoleRow::itemId));
    if (!shared) {
        logFailure(QStringLiteral("shared items"), shared.error());
        pulled.sharedFailed = true;
        co_return;
    }
    pulled.rows.append(std::move(shared).value());
}

template <typename Kind>
bool DatedItemPull<Kind>::ownOrAttendedMayHaveChanged()
{
    const Result<int> held = m_context.modelContext.fetchCount<Item>();
    return !held || *held > 0
        || SyncQueries::mayHaveChanged(m_context, QLatin1StringView(DatedItemNames<Kind>::items().toLatin1()))
        || SyncQueries::mayHaveChanged(
            m_context, QLatin1StringView(DatedItemNames<Kind>::attendees().toLatin1()));
}

template <typename Kind>
bool DatedItemPull<Kind>::anythingMayHaveChanged(const SyncWatermark& notesWatermark)
{
    if (!m_context.since)
        return true;
    FetchDescriptor<Item> partnerCopies;
    partnerCopies.predicate = Predicate::isNotNull(QStringLiteral("partnerRole"));
    if (const Result<int> held = m_context.modelContext.fetchCount(partnerCopies); !held || *held > 0)
        return true;
    return SyncQueries::anyMayHaveChanged(m_context,
               { QLatin1StringView(DatedItemNames<Kind>::items().toLatin1()),
                   QLatin1StringView(DatedItemNames<Kind>::attendees().toLatin1()),
                   QLatin1StringView(DatedItemNames<Kind>::steps().toLatin1()),
                   QLatin1StringView(DatedItemNames<Kind>::partnersAnswer().toLatin1()),
                   QLatin1StringView(DatedItemNames<Kind>::noteReadStatus().toLatin1()),
                   QLatin1StringView("sync_deletions") })
        || m_context.changes.mayHaveRowsSince(
            QLatin1StringView(DatedItemNames<Kind>::notes().toLatin1()), notesWatermark.stored());
}

template <typename Kind>
QCoro::Task<BackendResult<QList<RemoteDatedItemDTO>>> DatedItemPull<Kind>::fetchAttended(bool wanted)
{
    if (!wanted)
        co_return QList<RemoteDatedItemDTO> {};
    const auto attending = co_await m_context.client.from(DatedItemNames<Kind>::attendees())
                               .select(DatedItemNames<Kind>::itemColumn())
                               .eq(QStringLiteral("user_id"), m_context.userId)
                               .cancelledBy(m_context.cancel)
                               .template decodeRows<typename Kind::ItemIdRow>();
    if (!attending)
        co_return attending.error();
    // Row security shows only the items the user attends.
    co_return co_await itemsByIds(distinctIds(*attending, &Kind::ItemIdRow::itemId));
}

template <typename Kind>
QCoro::Task<DatedItemsPulled> DatedItemPull<Kind>::fetchItems()
{
    DatedItemsPulled pulled;
    // The three reads go out together; the client caps the connections.
    QueryBuilder ownQuery = m_context.client.from(DatedItemNames<Kind>::items());
    ownQuery.select(QStringLiteral("*"))
        .eq(QStringLiteral("user_id"), m_context.userId)
        .cancelledBy(m_context.cancel);
    const bool ownOrAttended = ownOrAttendedMayHaveChanged();
    auto ownRead = SyncQueries::readIf<RemoteDatedItemDTO>(ownOrAttended, std::move(ownQuery));
    DatedItemsPulled shared;
    auto sharedRead = fetchShared(shared);
    auto attendedRead = fetchAttended(ownOrAttended);

    BackendResult<QList<RemoteDatedItemDTO>> own = co_await std::move(ownRead);
    co_await std::move(sharedRead);
    BackendResult<QList<RemoteDatedItemDTO>> attended = co_await std::move(attendedRead);
    if (own)
        pulled.rows = std::move(own).value();
    else {
        logFailure(DatedItemNames<Kind>::items(), own.error());
        pulled.ownFailed = true;
    }
    pulled.rows.append(shared.rows);
    pulled.partnerRoles = shared.partnerRoles;
    pulled.rolesFailed = shared.rolesFailed;
    pulled.sharedFailed = shared.sharedFailed;
    if (attended)
        pulled.rows.append(std::move(attended).value());
    else {
        logFailure(QStringLiteral("attended items"), attended.error());
        pulled.attendedFailed = true;
    }
    co_return pulled;
}

template <typename Kind>
void DatedItemPull<Kind>::removeNoLongerShared(NoLongerShared<Item>& copies, const DatedItemsPulled& pulled)
{
    QSet<QUuid> listed;
    for (const RemoteDatedItemDTO& row : pulled.rows)
        listed.insert(row.id);
    ModelContext& store = m_context.modelContext;
    copies.removeUnlisted(listed, [&store](Item& item) {
        // Its attendees go too: they name it by id alone.
        QList<PersistentModel*> attendees;
        for (Attendee* attendee : StoreRows::where<Attendee>(store,
                 Predicate::equal(DatedItemNames<Kind>::itemProperty(), QVariant::fromValue(item.localId()))))
            attendees.append(attendee);
        Log::line(ServiceTag, Log::Marker::Deletion,
            QStringLiteral("%1 '%2' (ID: %3) is no longer shared with this user: removed with its steps, "
                           "attendees and notes")
                .arg(QLatin1String(Kind::title), item.title(), RecordCoding::uuidText(item.localId())));
        return attendees;
    });
}

template <typename Kind>
void DatedItemPull<Kind>::applyItems(const DatedItemsPulled& pulled)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    UnsentChanges unsent(store);
    std::optional<QHash<QUuid, Item*>> stored
        = localRowsOf<Item>(StoreRows::idsOf(pulled.rows), DatedItemNames<Kind>::items());
    if (!stored)
        return;
    QHash<QUuid, Item*>& items = *stored;
    for (const RemoteDatedItemDTO& row : pulled.rows) {
        Item* item = items.value(row.id);
        if (const std::optional<QDateTime> gone = row.goneAt()) {
            // Deleted or cancelled on the server: the item leaves the lists
            // here too, unless it holds a change made after that and not sent
            // yet, which goes up and brings it back. One the store never held
            // is not made.
            if (item && (item->deletedAt() != gone || item->pending())
                && pulledRemovalWins(unsent, *item, std::max(row.updatedAt, *gone))) {
                markRemovedHere(store, *item, *gone, row.updatedAt);
            }
            continue;
        }
        // A role unknown because its read failed stays as it was.
        const std::optional<QString> role = pulled.rolesFailed
            ? (item ? item->partnerRole() : std::nullopt)
            : (pulled.partnerRoles.contains(row.id)
                    ? std::optional<QString>(pulled.partnerRoles.value(row.id))
                    : std::nullopt);
        if (!item) {
            item = store.insert(
                std::make_unique<Item>(row.id, row.title, row.description, std::nullopt, std::nullopt));
            items.insert(row.id, item);
            Rows::applyItem(*item, row);
            Rows::applySharing(*item, row, m_context.userId, role);
            continue;
        }
        // Who holds the item, and in which role, is the server's whatever the
        // times: a role changed or a link made moves no stamp of the item's
        // row. One the user owns or only attends carries no partner role.
        Rows::applySharing(*item, row, m_context.userId, role);
        if (!pulledChangeWins(DatedItemTables<Kind>::items(), unsent, *item, row.updatedAt))
            continue;
        if (unsent.contains(*item))
            Log::line(u"[Sync]", Log::Marker::Warning,
                QStringLiteral("%1 %2: a later change on the server replaces unsent local changes")
                    .arg(QLatin1String(Kind::title), RecordCoding::uuidText(row.id)));
        clearRemovalHere(DatedItemTables<Kind>::items(), *item);
        Rows::applyItem(*item, row);
        store.discardRecordedChange(item);
    }
    m_appliedItems = items;
}

template <typename Kind>
QHash<QUuid, typename Kind::Item*> DatedItemPull<Kind>::itemsOf(const QList<QUuid>& ids)
{
    QHash<QUuid, Item*> items;
    QList<QUuid> unknown;
    for (const QUuid& id : ids) {
        // One removed since (rolled back, deleted for good) is left to the store.
        Item* item = m_appliedItems.value(id);
        if (item && item->isInserted() && !item->isDeleted())
            items.insert(id, item);
        else
            unknown.append(id);
    }
    if (!unknown.isEmpty())
        items.insert(StoreRows::byIds<Item>(m_context.modelContext, unknown));
    return items;
}

template <typename Kind>
std::function<QueryBuilder()> DatedItemPull<Kind>::childRows(
    const QString& table, std::optional<qint64> since) const
{
    SyncContext& context = m_context;
    return [&context, table, since] {
        if (since)
            return SyncQueries::readChangedSince(context, table, QStringLiteral("*"), since);
        return SyncQueries::read(context, table, QStringLiteral("*"));
    };
}

// The rows of a child table under the items of `ids` (deleted items
// included), their ids in chunks, changed since `since` when there is one.
template <typename Kind>
template <typename Row>
QCoro::Task<BackendResult<QList<Row>>> DatedItemPull<Kind>::rowsOf(
    QString table, QList<QUuid> ids, std::optional<qint64> since)
{
    const std::function<QueryBuilder()> rows = childRows(table, since);
    co_return co_await SyncQueries::readChunked<Row>(
        rows, DatedItemNames<Kind>::itemColumn(), std::move(ids), SyncQueries::IdChunkSize);
}

// Every row of a child table under the items of `ids`, one read per chunk of
// ids, all in flight together (the client caps the connections).
template <typename Kind>
template <typename Row>
std::vector<QCoro::Task<BackendResult<QList<Row>>>> DatedItemPull<Kind>::chunkReads(
    const QString& table, const QList<QUuid>& ids)
{
    const std::function<QueryBuilder()> rows = childRows(table, std::nullopt);
    std::vector<QCoro::Task<BackendResult<QList<Row>>>> reads;
    for (qsizetype start = 0; start < ids.size(); start += SyncQueries::IdChunkSize) {
        QueryBuilder query = rows();
        query.in(DatedItemNames<Kind>::itemColumn(),
            SyncQueries::idValues(ids.mid(start, SyncQueries::IdChunkSize)));
        reads.push_back(query.decodeRows<Row>());
    }
    return reads;
}

// Each chunk is applied as soon as it arrives, while the requests behind it
// go out: a whole table first and then stored would hold the client's queue
// still for as long as the store works. The chunks that arrived meanwhile go
// into the same save, and none waits unsaved for the next answer. A chunk
// whose read failed changes nothing, and its rows come with the next pull;
// the first failure is logged.
template <typename Kind>
template <typename Row>
QCoro::Task<void> DatedItemPull<Kind>::applyChunks(std::vector<QCoro::Task<BackendResult<QList<Row>>>> reads,
    void (DatedItemPull::*apply)(const QList<Row>&), QString what, QList<QUuid> ids,
    void (DatedItemPull::*sweep)(const QList<Row>&, const QList<QUuid>&))
{
    bool failed = false;
    for (std::size_t chunk = 0; chunk < reads.size(); ++chunk) {
        const BackendResult<QList<Row>> rows = co_await std::move(reads[chunk]);
        if (!rows) {
            if (!std::exchange(failed, true))
                logFailure(what, rows.error());
            // Read whole, not by change: the watermark holds until they arrive.
            m_context.changedReadFailed = true;
        } else if (m_saves.ok()) {
            // Every read is awaited; after a failed save none is applied.
            if (!rows->isEmpty())
                (this->*apply)(*rows);
            if (sweep)
                (this->*sweep)(
                    *rows, ids.mid(qsizetype(chunk) * SyncQueries::IdChunkSize, SyncQueries::IdChunkSize));
        }
        const bool nextArrived = chunk + 1 < reads.size() && reads[chunk + 1].isReady();
        if (!nextArrived)
            save();
    }
}

template class DatedItemPull<EventKind>;
template class DatedItemPull<AppointmentKind>;
