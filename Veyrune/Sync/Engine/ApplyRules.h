#pragma once

#include "ApplyLog.h"
#include "RowTimes.h"
#include "StoreRows.h"
#include "SyncedTable.h"
#include "UnsentChanges.h"

#include "Veyrune/Backend/SyncReadRecords.h"
#include "Veyrune/Models/LinkKey.h"

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QUuid>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Whether `serverEdit` is later than `local`'s edit time; a local row
// without one holds nothing a pulled row could be older than.
template <typename Model>
bool editedLaterThan(const QDateTime& serverEdit, const Model& local)
{
    const auto localEdit = local.updatedAt();
    if constexpr (std::is_same_v<std::decay_t<decltype(localEdit)>, QDateTime>)
        return !localEdit.isValid() || serverEdit > localEdit;
    else
        return !localEdit || !localEdit->isValid() || serverEdit > *localEdit;
}

// Whether a pulled row edited at `serverEdit` replaces `local`: the rule of
// every domain, on both sides (the server keeps a stored row against an older
// upload). A local row holding a change not sent yet yields only to a server
// row edited strictly later; it otherwise stays and goes up with the next
// push, and this device's own upload, coming back with the same time, never
// replaces it. Any other local row takes the server's.
template <typename Model>
bool laterEditWins(UnsentChanges& unsent, const Model& local, const QDateTime& serverEdit)
{
    return !unsent.contains(local) || editedLaterThan(serverEdit, local);
}

// Whether a pulled row edited at `serverEdit` replaces `local` under the
// rules of its table: laterEditWins(), and on a table whose pulled rows no
// later than the local one change nothing, only a row edited later.
template <typename Model>
bool pulledChangeWins(
    const SyncedTable& table, UnsentChanges& unsent, const Model& local, const QDateTime& serverEdit)
{
    return laterEditWins(unsent, local, serverEdit)
        && (!table.sameTimeChangesNothing || editedLaterThan(serverEdit, local));
}

// Whether a removal pulled from the server, made at `removedAt`, takes
// `local` away. A removal is an edit like any other, and the later one wins
// whichever device syncs first: a local row holding a change not sent yet
// that was made after the removal stays, and its push brings the row back
// on the server, whose later-edit rule keeps it there as it would have kept
// it had the change arrived first. A link, whose only change is being made,
// weighs the time it was made; one whose time is not known stays while it
// is not sent yet.
template <typename Model>
bool pulledRemovalWins(UnsentChanges& unsent, const Model& local, const QDateTime& removedAt)
{
    if constexpr (requires { local.updatedAt(); })
        return laterEditWins(unsent, local, removedAt);
    else if constexpr (requires { local.createdAt(); }) {
        const std::optional<QDateTime> made = local.createdAt();
        return !unsent.contains(local) || (made && made->isValid() && removedAt > *made);
    } else
        return !unsent.contains(local);
}

// Marks `local` removed at `removedAt`, the removal being its latest edit,
// made at `editedAt`, for a table whose store keeps its removed rows
// (SyncedTable::RemovedHere::Marked): nothing of it is left to send. Written
// by name, as every such model names these columns alike.
inline void markRemovedHere(
    ModelContext& store, PersistentModel& local, const QDateTime& removedAt, const QDateTime& editedAt)
{
    local.setValueForKey(u"deletedAt", removedAt);
    local.setValueForKey(u"updatedAt", editedAt);
    local.setValueForKey(u"pending", false);
    store.discardRecordedChange(&local);
}

// Clears the mark of a local row removed here that a pulled live row wins
// over, for a table whose store keeps its removed rows and whose removal a
// later change undoes: the later change wins over the removal too.
inline void clearRemovalHere(const SyncedTable& table, PersistentModel& local)
{
    if (table.removedHere == SyncedTable::RemovedHere::Marked && table.revivedByLaterChange())
        local.setValueForKey(u"deletedAt", QVariant());
}

// How pulled rows of one kind land in the store. Every domain's apply follows
// the same pattern: find the local row by id, take it away when the server
// removed it, create it when it is missing, and otherwise decide by
// laterEditWins() whether the pulled row overwrites it (a removal by
// pulledRemovalWins(), the same rule). The table's description says which
// column is the edit time, whether a removed row leaves the store or stays
// marked, and whether a later live row brings it back; the kind says only
// what it writes, and what is truly its own.
template <typename Model, typename Row>
struct ApplyRules
{
    using Create = std::function<std::unique_ptr<Model>(const Row&)>;
    using Apply = std::function<void(Model&, const Row&, bool created)>;

    // The rules of the rows of `table`: its edit time, removal and revival
    // as it states them, with the kind's way of making and writing a row.
    static ApplyRules of(const SyncedTable& table, Create create, Apply apply)
    {
        ApplyRules rules;
        rules.table = table;
        rules.create = std::move(create);
        rules.apply = std::move(apply);
        return rules;
    }

    // The rules of the table the rows come from.
    SyncedTable table;
    // The local row for a pulled row that has none, made with the model's initialiser.
    Create create;
    // Writes the pulled row into a local row; `created` is true for a new one.
    Apply apply;
    // A kind's own condition on top of laterEditWins(); none: no further
    // condition.
    std::function<bool(const Model&, const Row&)> accepts;
    // A kind's own rule in place of the later-change rule, whether a pulled
    // row replaces a local one (its reason stated where it is set); none:
    // the later-change rule.
    std::function<bool(const Model&, const Row&)> winsInstead;
    // Told of a local row laterEditWins() keeps against a pulled row (a
    // removal included), for a kind that says or counts what its pull left
    // alone.
    std::function<void(const Model&, const Row&)> kept;
    // Whether an applied row replaces the local one whole, so that a local
    // change it meets is given up (its change record dropped). A kind whose
    // rule keeps part of a local change drops the record itself.
    bool replacesLocalChanges = true;
    // A kind's own: a removal made here that no pulled live row undoes (a
    // partner's removal of its copy of a shared item, which hides that copy
    // alone and never reaches the owner's row).
    bool removalHereStands = false;

    // The pulled row's edit time, in the column its table names; none for a
    // table without one.
    std::optional<QDateTime> editOf(const Row& row) const { return RowTimes::of(row, table.editTime); }

    // Applies `rows` in their order over `index`, which the caller built from
    // the store and gets back with the rows created and without the rows
    // removed, so that a second row of the same id meets the first one's result.
    void applyTo(ModelContext& store, QHash<QUuid, Model*>& index, const QList<Row>& rows) const
    {
        const QHash<QUuid, QDateTime> deletedHere = StoreRows::deletedHere<Model>(store);
        UnsentChanges unsent(store);
        for (const Row& row : rows) {
            const std::optional<QDateTime> edit = editOf(row);
            if (const std::optional<QDateTime> removal = RowTimes::removalOf(row)) {
                applyRemoval(store, unsent, index, row, *removal, edit.value_or(*removal));
                continue;
            }
            const auto found = index.find(row.id);
            if (found == index.end()) {
                // Deleted on this device and not yet sent: the push will tell
                // the server, and the server's copy must not bring it back
                // meanwhile, unless it was edited after the removal.
                const auto removal = deletedHere.constFind(row.id);
                const bool editedSinceRemoval
                    = removal != deletedHere.cend() && removal->isValid() && edit && *edit > *removal;
                if (removal != deletedHere.cend() && !editedSinceRemoval)
                    continue;
                Model* created = store.insert(create(row));
                index.insert(row.id, created);
                apply(*created, row, true);
                if (editedSinceRemoval) {
                    ApplyLog::unsentRemovalGaveWay(Model::entityDescription(), row.id);
                    store.discardRecordedChange(created);
                }
                continue;
            }
            if (winsInstead) {
                if (!winsInstead(**found, row))
                    continue;
            } else if (edit && !laterEditWins(unsent, **found, *edit)) {
                if (kept)
                    kept(**found, row);
                continue;
            } else if (edit && !pulledChangeWins(table, unsent, **found, *edit))
                continue;
            if (accepts && !accepts(**found, row))
                continue;
            if (unsent.contains(**found))
                ApplyLog::unsentChangeReplaced(Model::entityDescription(), row.id);
            if (!removalHereStands)
                clearRemovalHere(table, **found);
            apply(**found, row, false);
            if (replacesLocalChanges)
                store.discardRecordedChange(*found);
        }
    }

    // Matches the rows against the local rows of their ids alone.
    void applyTo(ModelContext& store, const QList<Row>& rows) const
    {
        if (rows.isEmpty())
            return;
        QHash<QUuid, Model*> index = StoreRows::byIds<Model>(store, StoreRows::idsOf(rows));
        applyTo(store, index, rows);
    }

private:
    // A pulled row the server removed at `removedAt`, its latest edit made
    // at `editedAt`: it takes the local row away unless that holds a later
    // change not sent yet. A table whose store keeps its removed rows keeps
    // it marked, and holds one it never had as removed.
    void applyRemoval(ModelContext& store, UnsentChanges& unsent, QHash<QUuid, Model*>& index, const Row& row,
        const QDateTime& removedAt, const QDateTime& editedAt) const
    {
        constexpr bool canMark = requires(Model & model)
        {
            model.setDeletedAt(std::optional<QDateTime>());
        };
        const bool marks = canMark && table.removedHere == SyncedTable::RemovedHere::Marked;
        const auto found = index.find(row.id);
        if (found == index.end()) {
            if constexpr (canMark) {
                if (marks) {
                    Model* created = store.insert(create(row));
                    index.insert(row.id, created);
                    apply(*created, row, true);
                    markRemovedHere(store, *created, removedAt, editedAt);
                }
            }
            return;
        }
        if (!pulledRemovalWins(unsent, **found, editedAt)) {
            ApplyLog::removalGaveWay(Model::entityDescription(), row.id);
            if (kept)
                kept(**found, row);
            return;
        }
        ApplyLog::deletionApplied(Model::entityDescription(), row.id);
        if (marks) {
            // The removal is the row's latest edit: its columns as they stood then.
            apply(**found, row, false);
            markRemovedHere(store, **found, removedAt, editedAt);
            return;
        }
        store.remove(*found);
        index.erase(found);
    }
};

// For a kind the server keeps once per key (one participant's settings of
// an item): a local row of a pulled row's key under another id, made on this
// device before it knew the server's, takes the server's id into `index`, so
// the two stay one row. One holding a later change not sent yet keeps its id
// and goes up with the push, which updates the server's row by the key.
template <typename Model, typename Row>
void adoptServerIds(ModelContext& store, QHash<QUuid, Model*>& index, const QList<Row>& rows,
    const std::function<QString(const Model&)>& localKey, const std::function<QString(const Row&)>& rowKey)
{
    UnsentChanges unsent(store);
    QHash<QString, Model*> byKey;
    for (Model* local : StoreRows::fetchAll<Model>(store))
        byKey.insert(localKey(*local), local);
    for (const Row& row : rows) {
        if (index.contains(row.id))
            continue;
        Model* sameKey = byKey.value(rowKey(row));
        if (sameKey && laterEditWins(unsent, *sameKey, row.updatedAt)) {
            sameKey->setLocalId(row.id);
            index.insert(row.id, sameKey);
        }
    }
}

// Whether `local` is a row removed here and kept, marked (its "deleted_at"
// set), as its table's store keeps its removed rows.
inline bool markedRemovedHere(const PersistentModel& local)
{
    const QVariant removed = local.valueForKey(u"deletedAt");
    return removed.isValid() && !removed.isNull();
}

// Applies the removals the server made of rows of `table` (rows of
// DeletedRowDTO): the removal path of every kind whose pull reads live rows
// and removals apart. As the table says, a removed row leaves the store, or
// stays in it marked, the removal's time its deletion and edit time, with
// nothing left to send; one already marked, with nothing unsent, is left as
// it is. A row holding a change made after the removal and not sent yet
// stays (pulledRemovalWins()).
template <typename Model>
void applyRemovals(ModelContext& store, const SyncedTable& table, const QList<DeletedRowDTO>& deletions)
{
    if (deletions.isEmpty())
        return;
    const bool marks = table.removedHere == SyncedTable::RemovedHere::Marked;
    const QHash<QUuid, Model*> local = StoreRows::byIds<Model>(store, StoreRows::idsOf(deletions));
    UnsentChanges unsent(store);
    for (const DeletedRowDTO& deletion : deletions) {
        Model* model = local.value(deletion.id);
        // Gone already: a second removal of the same row.
        if (!model || model->isDeleted())
            continue;
        if (marks && markedRemovedHere(*model) && !unsent.contains(*model))
            continue;
        if (!pulledRemovalWins(unsent, *model, deletion.deletedAt)) {
            ApplyLog::removalGaveWay(Model::entityDescription(), deletion.id);
            continue;
        }
        ApplyLog::deletionApplied(Model::entityDescription(), deletion.id);
        if (marks)
            markRemovedHere(store, *model, deletion.deletedAt, deletion.deletedAt);
        else
            store.remove(model);
    }
}

// Removes the local rows of `Model` that lines of the server's deletion log
// for `table` name (the kinds the server removes for good). `keyProperty` is
// the local property a line's key matches and `localKey` gives its value for
// a line's key (none: a key this kind cannot hold). A local row holding an
// unsent change yields only to a deletion made after its edit, as it would
// to a later edit; a link, which has no edit time, stays while unsent and
// goes up again.
template <typename Model>
void removeLoggedRows(ModelContext& store, const QList<LoggedDeletionDTO>& log, QStringView table,
    const QString& keyProperty, const std::function<QVariant(const QString&)>& localKey)
{
    QHash<QString, QDateTime> deletedAt;
    QVariantList keys;
    for (const LoggedDeletionDTO& line : log) {
        if (line.tableName != table)
            continue;
        const QVariant key = localKey(line.rowKey);
        if (!key.isValid())
            continue;
        keys.append(key);
        deletedAt.insert(key.toString(), line.deletedAt);
    }
    if (keys.isEmpty())
        return;
    UnsentChanges unsent(store);
    for (Model* local : StoreRows::where<Model>(store, Predicate::in(keyProperty, keys))) {
        if (pulledRemovalWins(unsent, *local, deletedAt.value(local->valueForKey(keyProperty).toString()))) {
            ApplyLog::deletionApplied(Model::entityDescription(), local->valueForKey(keyProperty));
            store.remove(local);
        }
    }
}

// Link rows (an item and a tag, an item and a category …) are only ever
// added by a pull: a row whose key the store lacks is created, the rest
// change nothing. A link taken off here and not yet sent stays off, unless
// the pulled one was made after it was taken off: a link has no edit time,
// and being made again is its only change. `keyOf` gives a pulled row's
// compound key, `madeAt` the time it was made, `create` its local link.
template <typename Link, typename Row>
void addMissingLinks(ModelContext& store, const QList<Row>& rows,
    const std::function<QString(const Row&)>& keyOf, const std::function<QDateTime(const Row&)>& madeAt,
    const std::function<std::unique_ptr<Link>(const Row&)>& create)
{
    if (rows.isEmpty())
        return;
    QVariantList keys;
    keys.reserve(rows.size());
    for (const Row& row : rows)
        keys.append(keyOf(row));
    FetchDescriptor<Link> existing;
    existing.predicate = Predicate::in(QStringLiteral("compoundId"), keys);
    QSet<QString> stored;
    if (const Result<QList<Link*>> found = store.fetch(existing)) {
        for (const Link* link : *found)
            stored.insert(link->compoundId());
    }
    const QHash<QString, QDateTime> removedHere = StoreRows::linksDeletedHere<Link>(store);
    for (const Row& row : rows) {
        const QString key = keyOf(row);
        if (stored.contains(key))
            continue;
        const auto removal = removedHere.constFind(key);
        const bool madeSinceRemoval
            = removal != removedHere.cend() && removal->isValid() && madeAt(row) > *removal;
        if (removal != removedHere.cend() && !madeSinceRemoval)
            continue;
        Link* created = store.insert(create(row));
        stored.insert(key);
        if (madeSinceRemoval) {
            ApplyLog::unsentRemovalGaveWay(Link::entityDescription(), key);
            store.discardRecordedChange(created);
        }
    }
}

// The common link: two ids and the time it was made, keyed by both ids.
template <typename Link, typename Row>
void addMissingLinks(ModelContext& store, const QList<Row>& rows, QUuid Row::*first, QUuid Row::*second)
{
    addMissingLinks<Link, Row>(
        store, rows,
        [first, second](const Row& row) {
            return LinkKey::compose({ row.*first, row.*second });
        },
        [](const Row& row) { return row.createdAt; },
        [first, second](
            const Row& row) { return std::make_unique<Link>(row.*first, row.*second, row.createdAt); });
}
