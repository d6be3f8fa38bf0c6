#include "OdysseyApply.h"

#include "OdysseyTables.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/ItemNoteRules.h"
#include "Veyrune/Sync/Engine/NoLongerShared.h"
#include "Veyrune/Sync/Engine/RecordFields.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QSet>
#include <QTimer>

using StoreRows::idsOf;

namespace {

const RecordFields::ColumnNames& odysseyColumns()
{
    static const RecordFields::ColumnNames set { "title", "description", "status", "priority", "start_date",
        "due_date", "next_due_day", "manual_rank", "priority_rank", "due_date_rank", "category_id",
        "started_at", "completed_at", "updated_at" };
    return set;
}

const RecordFields::Renames& odysseyRenames()
{
    static const RecordFields::Renames renames { { "description", "desc" } };
    return renames;
}

// The kind a membership names its item by, exactly as its family's odyssey
// word ("goal", "appointment" …): the one place the stored text becomes a
// kind. None for any other text.
std::optional<ItemKind> memberKindOf(QStringView itemType)
{
    std::optional<ItemKind> named;
    forEachFamily([&](auto family) {
        using Family = decltype(family);
        if (!Family::odysseyItemType.isEmpty() && itemType == Family::odysseyItemType)
            named = Family::kind;
    });
    return named;
}

// The member's copy of its membership. `onlyFrom`: leave a member alone that
// has moved to another odyssey meanwhile. Neither its change time nor its
// pending flag moves: the membership travels as the odyssey item.
void writeMembership(ModelContext& store, const LocalOdysseyItem& item, std::optional<QUuid> odysseyId,
    std::optional<qint64> order, std::optional<QUuid> onlyFrom = {})
{
    const std::optional<ItemKind> kind = memberKindOf(item.itemType());
    if (!kind)
        return;
    visitFamily(*kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (!Family::odysseyItemType.isEmpty()) {
            using T = typename Family::Item;
            const Result<T*> member = store.fetchUnique<T>(QVariant::fromValue(item.itemId()));
            if (!member || !*member)
                return;
            if (onlyFrom && (*member)->odysseyId() != onlyFrom)
                return;
            (*member)->setOdysseyId(odysseyId);
            (*member)->setOdysseyOrder(order);
        }
    });
}

// Whether another membership here puts the item in the same odyssey.
bool anotherMembership(ModelContext& store, const LocalOdysseyItem& item)
{
    for (const LocalOdysseyItem* other : StoreRows::where<LocalOdysseyItem>(
             store, Predicate::equal(QStringLiteral("itemId"), item.itemId()))) {
        if (other != &item && other->odysseyId() == item.odysseyId())
            return true;
    }
    return false;
}

} // namespace

OdysseyApply::OdysseyApply(SyncContext& context, std::shared_ptr<SyncNotices> notices)
    : m_context(context)
    , m_notices(std::move(notices))
    , m_saves(context.modelContext, QStringLiteral("The pulled odysseys"))
{ }

bool OdysseyApply::save()
{
    return m_saves.save();
}

void OdysseyApply::applyOdysseys(const QList<OdysseyDTO>& rows, const QHash<QUuid, QString>& roles)
{
    if (!m_saves.ok())
        return;
    ModelContext& store = m_context.modelContext;
    {
        UnrecordedChanges unrecorded(store);
        QHash<QUuid, LocalOdyssey*> index = StoreRows::byIds<LocalOdyssey>(store, idsOf(rows));
        const auto rules = ApplyRules<LocalOdyssey, OdysseyDTO>::of(
            OdysseyTables::odysseys(),
            [](const OdysseyDTO& row) {
                return std::make_unique<LocalOdyssey>(row.id, row.title, row.description);
            },
            [](LocalOdyssey& odyssey, const OdysseyDTO& row, bool) {
                RecordFields::writeColumns(row, odyssey, odysseyColumns(), odysseyRenames());
                odyssey.setPending(false);
            });
        rules.applyTo(store, index, rows);
        // Who owns the odyssey is no change of its own: it is written for
        // every row, so the push names the owner of a shared odyssey.
        const QUuid user = m_context.userId;
        for (const OdysseyDTO& row : rows) {
            // Not in the index: removed here, its deletion not sent yet.
            LocalOdyssey* odyssey = index.value(row.id);
            if (!odyssey)
                continue;
            const bool shared = row.user_id != user;
            odyssey->setIsShared(shared);
            odyssey->setOdysseyOwnerId(shared ? std::optional<QUuid>(row.user_id) : std::nullopt);
            odyssey->setPartnerRole(
                shared && roles.contains(row.id) ? std::optional(roles.value(row.id)) : std::nullopt);
        }
        removeNoLongerShared(rows);
    }
    save();
}

void OdysseyApply::removeNoLongerShared(const QList<OdysseyDTO>& rows)
{
    ModelContext& store = m_context.modelContext;
    QSet<QUuid> readable;
    for (const OdysseyDTO& row : rows)
        readable.insert(row.id);
    NoLongerShared<LocalOdyssey>::removeUnlistedNow(m_context, readable, [&store](LocalOdyssey& odyssey) {
        // Its memberships name it by id alone.
        QList<PersistentModel*> memberships;
        for (LocalOdysseyItem* item : StoreRows::where<LocalOdysseyItem>(
                 store, Predicate::equal(QStringLiteral("odysseyId"), odyssey.localId())))
            memberships.append(item);
        return memberships;
    });
}

void OdysseyApply::applyOdysseyDeletions(const QList<DeletedRowDTO>& deletions)
{
    if (!m_saves.ok())
        return;
    {
        UnrecordedChanges unrecorded(m_context.modelContext);
        applyRemovals<LocalOdyssey>(m_context.modelContext, OdysseyTables::odysseys(), deletions);
    }
    save();
}

void OdysseyApply::applyItems(const QList<OdysseyItemDTO>& rows)
{
    if (!m_saves.ok())
        return;
    ModelContext& store = m_context.modelContext;
    QHash<QUuid, LocalOdysseyItem*> index = StoreRows::byIds<LocalOdysseyItem>(store, idsOf(rows));
    QHash<QUuid, CarriedPlace> carried;
    {
        UnrecordedChanges unrecorded(store);
        QList<OdysseyItemDTO> applied;
        carried = giveWayToServersMembership(rows, index, applied);
        const auto rules = ApplyRules<LocalOdysseyItem, OdysseyItemDTO>::of(
            OdysseyTables::memberships(),
            [](const OdysseyItemDTO& row) {
                auto item = std::make_unique<LocalOdysseyItem>(
                    row.id, row.odyssey_id, row.item_id, row.item_type, row.order_index);
                // The server's creation time, not this device's moment of
                // arrival: every device then dates the membership alike.
                item->setCreatedAt(row.created_at);
                return item;
            },
            [](LocalOdysseyItem& item, const OdysseyItemDTO& row, bool) {
                item.setOdysseyId(row.odyssey_id);
                item.setItemId(row.item_id);
                item.setItemType(row.item_type);
                item.setOrderIndex(row.order_index);
                item.setUpdatedAt(row.updated_at);
                item.setPending(false);
            });
        rules.applyTo(store, index, applied);
        // The member follows the membership that won: a pulled one, or the
        // one changed here and not sent yet.
        for (const OdysseyItemDTO& row : std::as_const(applied)) {
            // A membership deleted here and not sent yet is not brought back.
            if (const LocalOdysseyItem* item = index.value(row.id))
                writeMembership(store, *item, item->odysseyId(), item->orderIndex());
        }
    }
    // A place chosen here later than the server's goes up on its membership.
    for (auto it = carried.cbegin(); it != carried.cend(); ++it) {
        LocalOdysseyItem* item = index.value(it.key());
        if (!item)
            continue;
        item->setOrderIndex(it->order);
        item->setUpdatedAt(it->updatedAt);
        item->setPending(true);
        UnrecordedChanges unrecorded(store);
        writeMembership(store, *item, item->odysseyId(), item->orderIndex());
    }
    save();
}

void OdysseyApply::applyItemDeletions(const QList<DeletedRowDTO>& deletions)
{
    if (!m_saves.ok())
        return;
    ModelContext& store = m_context.modelContext;
    {
        UnrecordedChanges unrecorded(store);
        const QHash<QUuid, LocalOdysseyItem*> local
            = StoreRows::byIds<LocalOdysseyItem>(store, idsOf(deletions));
        UnsentChanges unsent(store);
        for (const DeletedRowDTO& deletion : deletions) {
            LocalOdysseyItem* item = local.value(deletion.id);
            if (!item || item->isDeleted() || !pulledRemovalWins(unsent, *item, deletion.deletedAt))
                continue;
            // A second membership of the same item that the server merged
            // into the first leaves the item where the first puts it.
            if (!anotherMembership(store, *item))
                writeMembership(store, *item, std::nullopt, std::nullopt, item->odysseyId());
            store.remove(item);
        }
    }
    save();
}

void OdysseyApply::applyNotes(const QList<OdysseyNoteDTO>& rows)
{
    if (!m_saves.ok())
        return;
    ModelContext& store = m_context.modelContext;
    const QHash<QUuid, LocalOdyssey*> odysseys
        = StoreRows::indexById(StoreRows::fetchAll<LocalOdyssey>(store));
    const QList<PulledNote> notes = pulledNotes(rows);
    const QUuid user = m_context.userId;
    QList<LocalOdysseyNote*> announced;
    {
        UnrecordedChanges unrecorded(store);
        QHash<QUuid, LocalOdysseyNote*> index = StoreRows::byIds<LocalOdysseyNote>(store, idsOf(notes));
        // The author holds even where the local text wins: the user's own
        // notes carry no author id, someone else's carry theirs.
        for (const PulledNote& row : notes) {
            if (LocalOdysseyNote* note = index.value(row.id))
                note->setAuthorUserId(noteAuthorHere(row, user));
        }
        auto rules = itemNoteRules<LocalOdysseyNote>(
            OdysseyTables::notes(), user,
            // A note of an odyssey deleted here goes with it.
            [&odysseys](const PulledNote& row) {
                const LocalOdyssey* odyssey = odysseys.value(row.itemId);
                return odyssey && odyssey->deletedAt().has_value();
            },
            [&odysseys, &announced](LocalOdysseyNote& note, const PulledNote& row) {
                if (odysseys.contains(row.itemId))
                    announced.append(&note);
            });
        rules.applyTo(store, index, notes);
    }
    save();
    if (!m_notices)
        return;
    for (const LocalOdysseyNote* note : std::as_const(announced)) {
        const LocalOdyssey* odyssey = odysseys.value(note->odysseyId());
        // The notice runs once the pull has moved on, with values taken now.
        QTimer::singleShot(0,
            [notices = m_notices, noteId = note->localId(), author = note->authorName(),
                title = odyssey->title(), odysseyId = odyssey->localId()] {
                notices->notifyNoteAdded(noteId, author, title, { ItemKind::odyssey, odysseyId });
            });
    }
}

// A note deleted on the server leaves this device, unless it holds a change
// made after the deletion and not sent yet; its files follow it.
void OdysseyApply::applyNoteDeletions(const QList<DeletedRowDTO>& deletions)
{
    if (!m_saves.ok())
        return;
    {
        UnrecordedChanges unrecorded(m_context.modelContext);
        applyRemovals<LocalOdysseyNote>(m_context.modelContext, OdysseyTables::notes(), deletions);
    }
    save();
}

// An item is in one odyssey, and the server keeps one membership of it: of
// two in one odyssey it merges the second into the first, of two in two
// odysseys the later move stands. The local copy of a second one in the same
// odyssey gives way to the server's; its place, when chosen later and not
// sent yet, is carried over to the server's membership (by its id). One in
// another odyssey gives way to a pulled one changed later; changed here
// later and not sent yet, it stays, and the pulled one is left out of
// `applied` (the push takes it out on the server).
QHash<QUuid, OdysseyApply::CarriedPlace> OdysseyApply::giveWayToServersMembership(
    const QList<OdysseyItemDTO>& rows, const QHash<QUuid, LocalOdysseyItem*>& index,
    QList<OdysseyItemDTO>& applied)
{
    ModelContext& store = m_context.modelContext;
    UnsentChanges unsent(store);
    QHash<QUuid, CarriedPlace> carried;
    for (const OdysseyItemDTO& row : rows) {
        bool movedLaterHere = false;
        for (LocalOdysseyItem* local : StoreRows::where<LocalOdysseyItem>(
                 store, Predicate::equal(QStringLiteral("itemId"), row.item_id))) {
            if (local->localId() == row.id
                || (index.contains(row.id) && local->odysseyId() == row.odyssey_id))
                continue;
            const bool changedLaterHere = !laterEditWins(unsent, *local, row.updated_at);
            if (local->odysseyId() != row.odyssey_id && changedLaterHere) {
                movedLaterHere = true;
                continue;
            }
            if (local->odysseyId() == row.odyssey_id && changedLaterHere)
                carried.insert(row.id, { local->orderIndex(), local->updatedAt() });
            store.discardRecordedChange(local);
            store.remove(local);
        }
        if (!movedLaterHere)
            applied.append(row);
    }
    return carried;
}

// An item whose odyssey is gone from this store (deleted here or on another
// device, or no longer readable) is on its own again, so its lists show it:
// a membership added on one device while another deleted the odyssey leaves
// it, in whichever order they sync. This device's reading, not an edit: the
// odyssey's deletion travels, the members' copies follow it everywhere.
void OdysseyApply::releaseMembersOfGoneOdysseys()
{
    if (!m_saves.ok())
        return;
    ModelContext& store = m_context.modelContext;
    QSet<QUuid> live;
    for (const LocalOdyssey* odyssey : StoreRows::fetchAll<LocalOdyssey>(store)) {
        if (!odyssey->deletedAt())
            live.insert(odyssey->localId());
    }
    bool changed = false;
    {
        UnrecordedChanges unrecorded(store);
        for (LocalOdysseyItem* item : StoreRows::fetchAll<LocalOdysseyItem>(store)) {
            if (!live.contains(item->odysseyId())) {
                // Not sent yet, it never will be: the odyssey is gone.
                store.discardRecordedChange(item);
                store.remove(item);
                changed = true;
            }
        }
        forEachFamily([&](auto family) {
            using Family = decltype(family);
            if constexpr (!Family::odysseyItemType.isEmpty()) {
                using T = typename Family::Item;
                for (T* member :
                    StoreRows::where<T>(store, Predicate::isNotNull(QStringLiteral("odysseyId")))) {
                    if (live.contains(*member->odysseyId()))
                        continue;
                    member->setOdysseyId(std::nullopt);
                    member->setOdysseyOrder(std::nullopt);
                    changed = true;
                }
            }
        });
    }
    if (changed)
        save();
}
