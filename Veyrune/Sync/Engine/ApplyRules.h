#pragma once

#include "ApplyLog.h"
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

// How pulled rows of one kind land in the store. Every domain's apply follows
// the same pattern: find the local row by id, remove it when the server deleted
// it, create it when it is missing, and otherwise decide by laterEditWins()
// whether the pulled row overwrites it (a removal by pulledRemovalWins(), the
// same rule), and by the kind's rules what it writes. A domain states its
// rules for each kind and leaves the matching to `applyTo`.
template <typename Model, typename Row>
struct ApplyRules
{
    using Create = std::function<std::unique_ptr<Model>(const Row&)>;
    using Apply = std::function<void(Model&, const Row&, bool created)>;

    // The rules of nearly every kind: its pulled rows carry their edit time,
    // and laterEditWins() by it alone decides whether one replaces a local row.
    static ApplyRules byEditTime(QDateTime Row::*editedAt, Create create, Apply apply)
    {
        ApplyRules rules;
        rules.editedAt = editedAt;
        rules.create = std::move(create);
        rules.apply = std::move(apply);
        return rules;
    }

    // The same, for a table whose rules say more than its edit time (its
    // pulled rows no later than the local one change nothing).
    static ApplyRules of(const SyncedTable& table, QDateTime Row::*editedAt, Create create, Apply apply)
    {
        ApplyRules rules = byEditTime(editedAt, std::move(create), std::move(apply));
        rules.table = table;
        return rules;
    }

    // The rules of the table the rows come from.
    SyncedTable table;
    // The pulled row's edit time ("updated_at"), which laterEditWins() weighs
    // against the local row's. Every kind with one names it.
    QDateTime Row::*editedAt = nullptr;
    // The local row for a pulled row that has none, made with the model's initialiser.
    Create create;
    // Writes the pulled row into a local row; `created` is true for a new one.
    Apply apply;
    // A kind's own condition on top of laterEditWins(), or in its place for a
    // kind without an edit time; none: no further condition.
    std::function<bool(const Model&, const Row&)> accepts;
    // Told of a local row laterEditWins() keeps against a pulled row (a
    // removal included), for a kind that says or counts what its pull left
    // alone.
    std::function<void(const Model&, const Row&)> kept;
    // The pulled row's deletion time, for kinds the server soft-deletes.
    std::function<std::optional<QDateTime>(const Row&)> deletedAt;
    // Whether an applied row replaces the local one whole, so that a local
    // change it meets is given up (its change record dropped). A kind whose
    // rule keeps part of a local change drops the record itself.
    bool replacesLocalChanges = true;

    // Applies `rows` in their order over `index`, which the caller built from
    // the store and gets back with the rows created and without the rows
    // removed, so that a second row of the same id meets the first one's result.
    void applyTo(ModelContext& store, QHash<QUuid, Model*>& index, const QList<Row>& rows) const
    {
        const QHash<QUuid, QDateTime> deletedHere = StoreRows::deletedHere<Model>(store);
        UnsentChanges unsent(store);
        for (const Row& row : rows) {
            const auto found = index.find(row.id);
            if (const std::optional<QDateTime> removal = deletedAt ? deletedAt(row) : std::nullopt) {
                if (found == index.end())
                    continue;
                if (!pulledRemovalWins(unsent, **found, editedAt ? row.*editedAt : *removal)) {
                    ApplyLog::removalGaveWay(Model::entityDescription(), row.id);
                    if (kept)
                        kept(**found, row);
                    continue;
                }
                ApplyLog::deletionApplied(Model::entityDescription(), row.id);
                store.remove(*found);
                index.erase(found);
                continue;
            }
            if (found == index.end()) {
                // Deleted on this device and not yet sent: the push will tell
                // the server, and the server's copy must not bring it back
                // meanwhile, unless it was edited after the removal.
                const auto removal = deletedHere.constFind(row.id);
                const bool editedSinceRemoval = removal != deletedHere.cend() && editedAfter(row, *removal);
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
            if (editedAt && !laterEditWins(unsent, **found, row.*editedAt)) {
                if (kept)
                    kept(**found, row);
                continue;
            }
            if (editedAt && !pulledChangeWins(table, unsent, **found, row.*editedAt))
                continue;
            if (accepts && !accepts(**found, row))
                continue;
            if (unsent.contains(**found))
                ApplyLog::unsentChangeReplaced(Model::entityDescription(), row.id);
            apply(**found, row, false);
            if (replacesLocalChanges)
                store.discardRecordedChange(*found);
        }
    }

    // Whether the pulled row was edited after `removedAt` (a removal made
    // here): by the kind's edit time, else by its "updated_at". A removal
    // whose time is not known gives way to none.
    bool editedAfter(const Row& row, const QDateTime& removedAt) const
    {
        if (!removedAt.isValid())
            return false;
        if (editedAt)
            return row.*editedAt > removedAt;
        if constexpr (requires { row.updatedAt; }) {
            const auto& edit = row.updatedAt;
            if constexpr (std::is_same_v<std::decay_t<decltype(edit)>, QDateTime>)
                return edit > removedAt;
            else
                return edit && *edit > removedAt;
        }
        return false;
    }

    // Matches the rows against the local rows of their ids alone.
    void applyTo(ModelContext& store, const QList<Row>& rows) const
    {
        if (rows.isEmpty())
            return;
        QHash<QUuid, Model*> index = StoreRows::byIds<Model>(store, StoreRows::idsOf(rows));
        applyTo(store, index, rows);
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

// Removes the local rows of `Model` that the server marked deleted (rows of
// DeletedRowDTO): the deletion path of every kind whose pull reads live rows
// and deletions apart. A row holding a change made after the removal and not
// sent yet stays (pulledRemovalWins()).
template <typename Model>
void removeDeletedRows(ModelContext& store, const QList<DeletedRowDTO>& deletions)
{
    if (deletions.isEmpty())
        return;
    QHash<QUuid, QDateTime> removedAt;
    for (const DeletedRowDTO& deletion : deletions)
        removedAt.insert(deletion.id, deletion.deletedAt);
    UnsentChanges unsent(store);
    for (Model* model : StoreRows::byIds<Model>(store, removedAt.keys())) {
        if (!pulledRemovalWins(unsent, *model, removedAt.value(model->localId()))) {
            ApplyLog::removalGaveWay(Model::entityDescription(), model->localId());
            continue;
        }
        ApplyLog::deletionApplied(Model::entityDescription(), model->localId());
        store.remove(model);
    }
}

// Marks deleted the local rows of `Model` that the server marked deleted
// (rows of DeletedRowDTO), for a kind this device keeps as deleted too: the
// removal's time becomes the row's deletion and edit time, and nothing is
// left to send. A row holding a change made after the removal and not sent
// yet stays live (pulledRemovalWins()); one already marked, with nothing
// unsent, is left as it is.
template <typename Model>
void markDeletedRows(ModelContext& store, const QList<DeletedRowDTO>& deletions)
{
    if (deletions.isEmpty())
        return;
    const QHash<QUuid, Model*> local = StoreRows::byIds<Model>(store, StoreRows::idsOf(deletions));
    UnsentChanges unsent(store);
    for (const DeletedRowDTO& deletion : deletions) {
        Model* model = local.value(deletion.id);
        if (!model || (model->deletedAt() && !unsent.contains(*model)))
            continue;
        if (!pulledRemovalWins(unsent, *model, deletion.deletedAt)) {
            ApplyLog::removalGaveWay(Model::entityDescription(), deletion.id);
            continue;
        }
        model->setDeletedAt(deletion.deletedAt);
        model->setUpdatedAt(deletion.deletedAt);
        model->setPending(false);
        store.discardRecordedChange(model);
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
