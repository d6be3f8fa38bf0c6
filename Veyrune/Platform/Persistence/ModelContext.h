#pragma once

#include "ChangeLog.h"
#include "ChangeRecord.h"
#include "PendingWrites.h"
#include "PersistentModel.h"
#include "Predicate.h"
#include "StoreReader.h"
#include "StoreValues.h"
#include "StoredValue.h"
#include "WriteJournal.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class ModelContainer;
class SqliteDatabase;
struct sqlite3_stmt;
struct EntitySql;

// The main-thread workspace over a container: one object per stored row, inserts,
// deletes with the cascade and nullify rules, fetches, and saves in one transaction.
// Objects belong to the context and live as long as it does.
//
// A fetch sees unsaved changes: it writes them into an open transaction first.
// That transaction holds the file's write lock, so it never outlives the turn
// of the event loop: the changes are then saved (autosave) or taken out of the
// store again and stay pending. A new object whose unique value a stored row
// holds is merged into that row's object and from then on stands for it.
//
// Reads that make no objects (values of many rows, counts) are its reader's.
class ModelContext : public QObject, private PendingWrites
{
    Q_OBJECT

public:
    ModelContext(ModelContainer& container, SqliteDatabase& db);
    ~ModelContext() override;

    ModelContainer& container() const { return m_container; }
    // The reads of values and counts over this context's connection, its unsaved changes seen.
    StoreReader& reader() { return m_reader; }

    template <typename T>
    T* insert(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        insertObject(std::unique_ptr<PersistentModel>(object.release()));
        return raw;
    }

    template <typename T, typename... Args>
    T* create(Args&&... args)
    {
        return insert(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Deletes the object, the objects of its cascading lists, and takes it out of
    // every list that holds it.
    void remove(PersistentModel* object);

    template <typename T>
    Result<QList<T*>> fetch(const FetchDescriptor<T>& descriptor = {})
    {
        auto objects = fetchObjects(T::entityDescription(), descriptor.predicate, descriptor.sortBy,
            descriptor.fetchLimit, descriptor.fetchOffset, descriptor.propertiesToFetch);
        if (!objects)
            return objects.error();
        QList<T*> result;
        result.reserve(objects->size());
        for (PersistentModel* object : *objects)
            result.append(static_cast<T*>(object));
        return result;
    }

    // How many objects the context holds.
    qsizetype objectCount() const { return qsizetype(m_owned.size()); }

    template <typename T>
    Result<int> fetchCount(const FetchDescriptor<T>& descriptor = {})
    {
        return m_reader.count(T::entityDescription(), descriptor.predicate);
    }

    // The object whose unique key (localId or compoundId) equals `key`, or nullptr.
    template <typename T>
    Result<T*> fetchUnique(const QVariant& key)
    {
        const EntityDescription& entity = T::entityDescription();
        auto objects = fetchObjects(
            entity, Predicate::equal(entity.property(entity.uniqueIndex()).name, key), {}, 1, 0);
        if (!objects)
            return objects.error();
        return objects->empty() ? static_cast<T*>(nullptr) : static_cast<T*>(objects->front());
    }

    // Deletes every object of T that matches, with the delete rules.
    template <typename T>
    Result<void> removeAll(const Predicate& predicate = Predicate::all())
    {
        auto objects = fetchObjects(T::entityDescription(), predicate, {}, std::nullopt, 0);
        if (!objects)
            return objects.error();
        for (PersistentModel* object : *objects)
            remove(object);
        return {};
    }
    Result<void> removeAll(const EntityDescription& entity);

    // Fetch and count for a model known only by its description (code that
    // works over every model of the schema).
    Result<QList<PersistentModel*>> fetchAll(
        const EntityDescription& entity, const Predicate& predicate = Predicate::all());
    Result<int> fetchCount(const EntityDescription& entity, const Predicate& predicate = Predicate::all())
    {
        return m_reader.count(entity, predicate);
    }

    bool hasChanges() const;

    // Writes every change in one transaction. On failure the store is as before and
    // the context is rolled back to its last saved state.
    Result<void> save();
    // Drops every change since the last save.
    void rollback();

    // Saves by itself shortly after changes and when the application quits.
    void setAutosaveEnabled(bool enabled);
    bool autosaveEnabled() const { return m_autosave; }

    // The change log (see ChangeLog): the rows of a model changed on this
    // device and not accepted since, deleted ones included.
    Result<QList<ChangeRecord>> recordedChanges(const EntityDescription& entity);
    Result<bool> hasRecordedChanges();
    // Clears these records with the next save, each only while its row has not
    // changed again since it was read.
    void acceptChanges(const EntityDescription& entity, const QList<ChangeRecord>& records);
    // The object's local change is given up (another version replaced it).
    void discardRecordedChange(PersistentModel* object);
    // Whether a removal is recorded of a row that named `parent` its parent
    // (see PropertyEntry::namingParent), and the giving up of every such
    // removal with the next save: the parent's copy leaves, and they with it.
    Result<bool> hasRecordedRemovalsUnder(const PersistentModel& parent);
    void discardRecordedRemovalsUnder(const PersistentModel& parent);
    // Whether the object was made on this device and no sync has read its
    // change since (so none can have sent it): the server cannot hold its
    // row, and removing it there needs no call. An object without a record
    // (pulled, or accepted since) counts as sent.
    Result<bool> isUnsentCreation(const PersistentModel& object);
    // Records the object's row as changed here even while changes go
    // unrecorded (a pulled row that is to be sent back).
    void recordChange(PersistentModel* object);
    // Every record goes (the store is emptied for another user).
    void discardAllRecordedChanges();

    // The writes to objects (see WriteJournal): where they stand, and the
    // objects of a model written since a position, none when not known.
    qint64 writePosition() const { return m_writes.position(); }
    std::optional<std::vector<const PersistentModel*>> writtenSince(
        const EntityDescription& entity, qint64 position) const
    {
        return m_writes.writtenSince(entity, position);
    }

    // A small text kept in the store beside the rows (see StoreValues): one
    // set is written with the next save, in the same transaction as every
    // change made before it. None: never set, or removed.
    Result<std::optional<QString>> storedValue(const QString& key) { return m_values.value(m_db, key); }
    void setStoredValue(const QString& key, const std::optional<QString>& value) { m_values.set(key, value); }
    // Every stored value goes with the next save.
    Result<void> removeStoredValues() { return m_values.removeAll(m_db); }

Q_SIGNALS:
    // After each successful save, with the names of the models that changed.
    void didSave(const QSet<QString>& changedEntities);
    void didRollback();

private:
    friend class PersistentModel;
    friend class UnrecordedChanges;

    // A saved object's last saved state, kept from its first change on.
    struct Snapshot
    {
        std::shared_ptr<BackingData> data;
        BackingData copy;
        PersistentModel::State state;
    };

    void insertObject(std::unique_ptr<PersistentModel> object);
    void removeAt(PersistentModel* object, const QDateTime& removedAt);
    // The columns of a fetch that reads some attributes, made once per list of them.
    struct ColumnSubset
    {
        QString selectColumns; // "_pk" and the attribute columns read
        QList<int> columnIndexes;
        std::shared_ptr<const std::vector<bool>> unread;
    };

    Result<std::vector<PersistentModel*>> fetchObjects(const EntityDescription& entity,
        const Predicate& predicate, const QList<SortDescriptor>& sortBy, std::optional<int> limit, int offset,
        const QStringList& properties = {});
    Result<const ColumnSubset*> columnSubset(const EntityDescription& entity, const QStringList& properties);
    // `subset`: the columns the statement reads, none for every attribute.
    PersistentModel* objectForRow(
        const EntityDescription& entity, sqlite3_stmt* statement, const ColumnSubset* subset = nullptr);
    // Fills the values of the row's columns that the object has not read yet.
    // `statement` stands on a whole row.
    void readValues(PersistentModel* object, sqlite3_stmt* statement);
    // Reads what a partial fetch left of the object's row in the store (`index`: the
    // attribute asked for, -1 for a write). Rows are read one by one for the few a screen
    // shows; once many of a kind have been, the attribute asked for comes for every
    // partial row of that kind in one query, and a write's rows come whole.
    void readUnread(PersistentModel* object, int index);
    static constexpr int SingleUnreadReads = 256;
    Result<void> readUnreadRow(PersistentModel* object);
    Result<void> readUnreadOfAll(const EntityDescription& entity);
    // One attribute of every object of the kind that has not read it: a walk that looks
    // at one attribute of many rows holds that one, not every value of every row. A walk
    // that looks at more than a few reads the rows whole, in one query instead of one each.
    static constexpr int ColumnReadsPerWalk = 3;
    Result<void> readUnreadColumnOfAll(const EntityDescription& entity, int index);
    Result<PersistentModel*> objectForKey(const EntityDescription& entity, qint64 primaryKey);
    void loadRelation(PersistentModel* object, int propertyIndex);
    // How many objects of a kind must wait for one of their lists before the first of them reads all.
    static constexpr qsizetype ReadAheadOwners = 32;
    // Most owners one read of their lists names.
    static constexpr qsizetype OwnersPerRead = 500;
    // Fills the list at `propertyIndex` of every object of `entity` read from the store that has
    // not read it yet, a few hundred owners a query; false when too few wait for it to be worth it.
    Result<bool> loadRelationOfAll(const EntityDescription& entity, int propertyIndex);
    // Reads in one query every `target` row the link table lists for `owners`.
    Result<void> readLinkedObjects(
        const EntityDescription& target, const QString& linkTable, const std::vector<qint64>& owners);

    void objectWillChange(PersistentModel* object, bool rowChanges, int index);
    void relationChanged(PersistentModel* object, int propertyIndex);
    void takeSnapshot(PersistentModel* object);
    void scheduleAutosave();

    // Writes the pending changes into the open transaction, beginning one when
    // needed, so that fetches see them. All or nothing: a failed flush leaves
    // the store and every pending change as they were, ready for a retry.
    Result<void> flush() override;
    bool inTransaction() const override { return m_inTransaction; }
    bool hasPendingWrites() const;
    struct FlushJournal;
    Result<void> writePending(FlushJournal& journal);
    void undoFlush(const FlushJournal& journal);
    // Takes the flushed writes out of the store again and makes them pending,
    // which ends the transaction and lets other connections write.
    void unflush();
    Result<void> beginTransaction();
    void scheduleRelease();
    void releaseWriteLock();

    // Inserts a run of new objects of one model, as many as fit in batches.
    Result<void> insertRun(std::span<PersistentModel* const> run, FlushJournal& journal);
    Result<void> insertBatch(
        std::span<PersistentModel* const> rows, const EntitySql& sql, qint64 firstKey, FlushJournal& journal);
    Result<void> insertRow(PersistentModel* object, FlushJournal& journal);
    // Binds an object's columns from `position` on; false when a to-one link
    // is left for the relation pass, its object having no row yet.
    static bool bindRow(sqlite3_stmt* statement, int& position, const PersistentModel* object,
        const EntitySql& sql, StoredValue::BoundTexts& texts);
    void adoptRow(PersistentModel* object, qint64 primaryKey, bool linked, FlushJournal& journal);
    // The new object's unique value is taken: it merges into that row.
    Result<void> mergeIntoStoredRow(PersistentModel* object);
    Result<qint64> largestKey(const EntitySql& sql);
    Result<void> updateRow(PersistentModel* object);
    struct RelationWrite
    {
        // The row's INSERT in this flush already holds its to-one links.
        bool toOneWritten = false;
        // The row was made in this flush: it has no links to clear.
        bool newRow = false;
    };
    struct PendingLinks;
    Result<void> writeRelations(PersistentModel* object, RelationWrite write, PendingLinks& links);
    Result<void> writeLinks(const PendingLinks& links);
    Result<void> deleteRow(PersistentModel* object, FlushJournal& journal);
    // A new object whose unique value a stored row holds becomes that row's object.
    void mergeInto(PersistentModel* duplicate, PersistentModel* existing);
    void replaceInUnownedLists(PersistentModel* object, PersistentModel* replacement);
    void restoreAfterRollback();
    void forget(PersistentModel* object);
    const EntitySql& sqlFor(const EntityDescription& entity);
    // A statement of an EntitySql text, found by the text's address (the
    // texts live as long as the context) instead of by its content: a flush
    // runs tens of thousands of them.
    Result<sqlite3_stmt*> statement(const QString& entitySql);
    // The UPDATE of a few of the model's columns, made once per column list
    // and then found like the EntitySql texts: a save after Auto-Schedule All
    // writes the same columns of every placed row.
    const QString& partialUpdate(const EntityDescription& entity, const QList<int>& columns);

    ModelContainer& m_container;
    SqliteDatabase& m_db;
    StoreReader m_reader;
    std::vector<std::unique_ptr<PersistentModel>> m_owned;
    WriteJournal m_writes;
    QHash<const EntityDescription*, QHash<qint64, PersistentModel*>> m_identity;
    QHash<PersistentModel*, Snapshot> m_snapshots;
    // Changes not written yet.
    std::vector<PersistentModel*> m_toInsert;
    QSet<PersistentModel*> m_toUpdate;
    // The attributes each pending update changes, so that an UPDATE writes
    // those alone (clearing 40,000 pending flags should not rewrite every
    // column of every row). An update without an entry writes the whole row.
    QHash<PersistentModel*, QList<int>> m_changedColumns;
    QSet<PersistentModel*> m_relationsToWrite;
    // The relation slots (one bit each) changed since the last save: a goal
    // given its steps by a sync keeps its other lists, and clearing and
    // rewriting those cost a statement per goal for nothing.
    QHash<PersistentModel*, quint64> m_changedRelations;
    // Rows inserted in the open transaction, with the list slots whose link
    // rows a flush has written since: the others have no links to clear (a
    // fetch flushes new goals before a sync gives them their steps).
    QHash<PersistentModel*, quint64> m_linksSinceInsert;
    std::vector<PersistentModel*> m_toDelete;
    // Changes written into the open transaction, not committed.
    std::vector<PersistentModel*> m_flushedInserts;
    QSet<PersistentModel*> m_flushedUpdates;
    QSet<PersistentModel*> m_flushedRelations;
    std::vector<PersistentModel*> m_flushedDeletes;
    // New objects merged into stored rows since the last save.
    std::vector<PersistentModel*> m_merged;
    QSet<QString> m_changedEntities;
    QHash<const EntityDescription*, std::shared_ptr<const EntitySql>> m_sql;
    QHash<const QString*, sqlite3_stmt*> m_statements;
    QHash<std::pair<const EntityDescription*, QList<int>>, std::shared_ptr<const QString>> m_partialUpdates;
    QHash<std::pair<const EntityDescription*, QStringList>, std::shared_ptr<const ColumnSubset>> m_subsets;
    // Partial rows read one by one since the last read of all of a kind.
    QHash<const EntityDescription*, int> m_unreadReads;
    // Attributes read for every partial row of a kind since then.
    QHash<const EntityDescription*, int> m_columnReads;
    // The keys of the rows made into objects, by model, that may not have read all their lists:
    // a read ahead of one list looks at these, not at every object the context holds (a card's
    // list asked for each card in turn would walk them all at each card).
    QHash<const EntityDescription*, QSet<qint64>> m_relationsUnread;
    ChangeLog m_changeLog;
    StoreValues m_values;
    bool m_inTransaction = false;
    bool m_autosave = false;
    bool m_autosaveScheduled = false;
    bool m_releaseScheduled = false;
};
