// The write side of ModelContext: pending changes going into the store's open
// transaction, and coming out of it again when a flush fails or the context
// lets go of the write lock.
#include "ModelContext.h"

#include "ChangeVersions.h"
#include "EntitySql.h"
#include "ModelContainer.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoreApplication>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace {

// The key a to-one slot stores, as the relation pass of a save would write it
// (0 for none), or nothing while the related object has no row yet.
std::optional<qint64> toOneKey(const BackingData::Relation& slot)
{
    if (!slot.loaded)
        return 0;
    for (PersistentModel* related : slot.objects) {
        if (related->isDeleted())
            continue;
        const qint64 key = related->persistentModelID().primaryKey;
        if (key == 0)
            return std::nullopt;
        return key;
    }
    return 0;
}

template <typename Container>
void eraseValue(Container& container, PersistentModel* value)
{
    container.erase(std::remove(container.begin(), container.end(), value), container.end());
}

} // namespace

// What one flush changed in memory besides the store, to be undone when it fails.
struct ModelContext::FlushJournal
{
    std::vector<PersistentModel*> inserted;
    std::vector<PersistentModel*> deleted;
    // Objects whose INSERT in this flush already holds their to-one links.
    QSet<PersistentModel*> linkedAtInsert;
};

// The link rows a relation pass adds, per link table, written once the pass has
// cleared every old list: a first sync adds three for each of 10,000 goals.
struct ModelContext::PendingLinks
{
    struct Table
    {
        const QString* insert = nullptr;
        const QString* insertRows = nullptr;
        int width = 0;
        std::vector<qint64> values; // owner, target, position of each row
    };
    std::vector<Table> tables;

    std::vector<qint64>& of(const EntitySql& sql, int property)
    {
        const QString* insert = &sql.linkInsert[property];
        for (Table& table : tables) {
            if (table.insert == insert)
                return table.values;
        }
        tables.push_back({ insert, &sql.linkInsertRows[property], sql.linkWidth, {} });
        return tables.back().values;
    }
};

bool ModelContext::hasPendingWrites() const
{
    return !m_toInsert.empty() || !m_toUpdate.isEmpty() || !m_relationsToWrite.isEmpty()
        || !m_toDelete.empty() || m_changeLog.hasPending() || m_values.hasPending();
}

Result<void> ModelContext::beginTransaction()
{
    if (m_inTransaction)
        return {};
    if (auto begun = m_db.executeKept(QStringLiteral("BEGIN IMMEDIATE")); !begun)
        return begun;
    m_inTransaction = true;
    scheduleRelease();
    return {};
}

void ModelContext::scheduleRelease()
{
    if (m_releaseScheduled || !QCoreApplication::instance())
        return;
    m_releaseScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_releaseScheduled = false;
        releaseWriteLock();
    });
}

// A fetch flushes unsaved changes so that it sees them, which takes the file's
// write lock. Holding it across the event loop would lock out every other
// connection (a second window's container) until this context saves, so at the
// end of the turn the changes are saved (autosave) or taken back out of the store.
void ModelContext::releaseWriteLock()
{
    if (!m_inTransaction)
        return;
    if (m_autosave) {
        if (auto saved = save(); !saved)
            Log::line(u"[ModelContext]", Log::Marker::Failed,
                QStringLiteral("Autosave failed: ") + saved.error().message);
        return;
    }
    unflush();
}

Result<void> ModelContext::flush()
{
    if (!hasPendingWrites())
        return {};
    const bool began = !m_inTransaction;
    if (auto begun = beginTransaction(); !begun)
        return begun;
    if (!began) {
        if (auto marked = m_db.executeKept(QStringLiteral("SAVEPOINT flush")); !marked)
            return marked;
    }

    FlushJournal journal;
    // What the flush itself writes (a merge's values) is no local edit.
    m_changeLog.setFlushing(true);
    auto written = writePending(journal);
    m_changeLog.setFlushing(false);
    if (!written) {
        // Nothing of this flush stays in the store, and nothing pending is lost.
        (void)m_db.execute(
            began ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO flush; RELEASE flush"));
        if (began) {
            m_inTransaction = false;
            m_linksSinceInsert.clear();
        }
        undoFlush(journal);
        return written;
    }
    if (!began) {
        if (auto released = m_db.executeKept(QStringLiteral("RELEASE flush")); !released)
            return released;
    }

    m_flushedInserts.insert(m_flushedInserts.end(), journal.inserted.begin(), journal.inserted.end());
    m_toInsert.clear();
    m_flushedDeletes.insert(m_flushedDeletes.end(), m_toDelete.begin(), m_toDelete.end());
    m_toDelete.clear();
    m_flushedUpdates.unite(std::exchange(m_toUpdate, {}));
    m_changedColumns.clear();
    m_flushedRelations.unite(std::exchange(m_relationsToWrite, {}));
    m_changeLog.flushed();
    m_values.flushed();
    return {};
}

Result<void> ModelContext::writePending(FlushJournal& journal)
{
    using State = PersistentModel::State;
    // Deletes first: a row re-created under the unique value of one deleted in
    // the same save must not meet the row it replaces.
    for (PersistentModel* object : m_toDelete) {
        if (auto deleted = deleteRow(object, journal); !deleted)
            return deleted;
    }
    // A merge takes the new object out of the pending inserts.
    const std::vector<PersistentModel*> inserts = m_toInsert;
    for (auto run = inserts.begin(); run != inserts.end();) {
        const EntityDescription* entity = &(*run)->entity();
        const auto end = std::find_if(
            run, inserts.end(), [&](PersistentModel* object) { return &object->entity() != entity; });
        if (auto inserted = insertRun({ run, end }, journal); !inserted)
            return inserted;
        run = end;
    }
    for (PersistentModel* object : std::as_const(m_toUpdate)) {
        if (!object->isDeleted() && object->m_data->primaryKey != 0) {
            if (auto updated = updateRow(object); !updated)
                return updated;
        }
    }
    const QSet<PersistentModel*> inserted(journal.inserted.begin(), journal.inserted.end());
    PendingLinks links;
    for (PersistentModel* object : std::as_const(m_relationsToWrite)) {
        if (!object->isDeleted() && object->m_state != State::Discarded && object->m_data->primaryKey != 0) {
            const RelationWrite write { journal.linkedAtInsert.contains(object), inserted.contains(object) };
            if (auto written = writeRelations(object, write, links); !written)
                return written;
        }
    }
    if (auto written = writeLinks(links); !written)
        return written;
    if (auto logged = m_changeLog.write(m_db, journal.inserted); !logged)
        return logged;
    return m_values.write(m_db);
}

void ModelContext::undoFlush(const FlushJournal& journal)
{
    // Inserts first: a new row may have taken the id of a row deleted before it.
    for (PersistentModel* object : journal.inserted) {
        auto& identity = m_identity[&object->entity()];
        if (identity.value(object->m_data->primaryKey) == object)
            identity.remove(object->m_data->primaryKey);
        object->m_data->primaryKey = 0;
    }
    for (PersistentModel* object : journal.deleted)
        m_identity[&object->entity()].insert(object->m_data->primaryKey, object);
}

void ModelContext::unflush()
{
    using State = PersistentModel::State;
    ChangeVersions::rollBackKeepingReads(m_db);
    m_inTransaction = false;

    FlushJournal journal;
    journal.inserted = std::exchange(m_flushedInserts, {});
    journal.deleted = std::exchange(m_flushedDeletes, {});
    // A deletion of an object inserted in the same transaction has nothing left to delete.
    journal.deleted.erase(std::remove_if(journal.deleted.begin(), journal.deleted.end(),
                              [&](PersistentModel* object) {
                                  return std::find(journal.inserted.begin(), journal.inserted.end(), object)
                                      != journal.inserted.end();
                              }),
        journal.deleted.end());
    undoFlush(journal);

    std::vector<PersistentModel*> inserts;
    for (PersistentModel* object : journal.inserted) {
        if (object->m_state == State::Deleted) {
            // Inserted and removed again before any save: it never reaches the store.
            object->m_state = State::Discarded;
            eraseValue(m_toDelete, object);
        } else {
            inserts.push_back(object);
        }
    }
    m_toInsert.insert(m_toInsert.begin(), inserts.begin(), inserts.end());
    m_toDelete.insert(m_toDelete.begin(), journal.deleted.begin(), journal.deleted.end());
    // Taken back out of the store, these rows are written whole again.
    for (PersistentModel* object : std::as_const(m_flushedUpdates))
        m_changedColumns.remove(object);
    m_toUpdate.unite(std::exchange(m_flushedUpdates, {}));
    m_relationsToWrite.unite(std::exchange(m_flushedRelations, {}));
    m_linksSinceInsert.clear();
    m_changeLog.unflushed();
    m_values.unflushed();
}

Result<void> ModelContext::insertRun(std::span<PersistentModel* const> run, FlushJournal& journal)
{
    const EntitySql& sql = sqlFor(run.front()->entity());
    const auto width = std::size_t(sql.insertWidth);
    std::size_t at = 0;
    if (width > 1 && run.size() >= width) {
        // The batch gives each row its key, the one SQLite would pick: the
        // next after the largest, which the open transaction keeps to itself.
        auto largest = largestKey(sql);
        if (!largest)
            return largest.error();
        if (*largest <= std::numeric_limits<qint64>::max() - qint64(run.size())) {
            for (qint64 next = *largest + 1; run.size() - at >= width; at += width, next += qint64(width)) {
                if (auto inserted = insertBatch(run.subspan(at, width), sql, next, journal); !inserted)
                    return inserted;
            }
        }
    }
    for (; at < run.size(); ++at) {
        if (auto inserted = insertRow(run[at], journal); !inserted)
            return inserted;
    }
    return {};
}

Result<qint64> ModelContext::largestKey(const EntitySql& sql)
{
    auto statement = this->statement(sql.largestKey);
    if (!statement)
        return statement.error();
    return m_db.integer(*statement, sql.insertContext);
}

Result<void> ModelContext::insertBatch(
    std::span<PersistentModel* const> rows, const EntitySql& sql, qint64 firstKey, FlushJournal& journal)
{
    auto statement = this->statement(sql.insertRows);
    if (!statement)
        return statement.error();
    StoredValue::BoundTexts& texts = m_db.rowTexts();
    texts.reset();
    std::vector<char> linked(rows.size());
    int position = 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sqlite3_bind_int64(*statement, position++, firstKey + qint64(i));
        linked[i] = bindRow(*statement, position, rows[i], sql, texts);
    }
    if (auto ran = m_db.run(*statement); !ran)
        return ran.error().within(sql.insertContext);
    if (std::size_t(sqlite3_changes(m_db.handle())) == rows.size()) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            adoptRow(rows[i], firstKey + qint64(i), linked[i], journal);
        return {};
    }

    // A conflict on the unique value inserted nothing for that row: the keys
    // that are there tell which rows went in.
    auto keys = this->statement(sql.keysBetween);
    if (!keys)
        return keys.error();
    sqlite3_bind_int64(*keys, 1, firstKey);
    sqlite3_bind_int64(*keys, 2, firstKey + qint64(rows.size()) - 1);
    std::vector<char> stored(rows.size());
    for (;;) {
        auto found = m_db.step(*keys, sql.insertContext);
        if (!found)
            return found.error();
        if (!*found)
            break;
        stored[std::size_t(sqlite3_column_int64(*keys, 0) - firstKey)] = 1;
    }
    sqlite3_reset(*keys);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (stored[i])
            adoptRow(rows[i], firstKey + qint64(i), linked[i], journal);
    }
    // Each merges into the row that holds its value, stored before or put in
    // by an earlier row of the batch.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!stored[i]) {
            if (auto merged = mergeIntoStoredRow(rows[i]); !merged)
                return merged;
        }
    }
    return {};
}

bool ModelContext::bindRow(sqlite3_stmt* statement, int& position, const PersistentModel* object,
    const EntitySql& sql, StoredValue::BoundTexts& texts)
{
    const EntityDescription& entity = object->entity();
    for (int index : sql.columnIndexes)
        StoredValue::bind(
            statement, position++, entity.property(index).type, object->m_data->values[index], texts);
    // A to-one link whose object already has a row goes in with the INSERT: a
    // first sync adds tens of thousands of steps to stored goals, and a later
    // UPDATE per step doubled their cost. Links to rows not written yet stay
    // empty here and are written by the relation pass.
    bool linked = true;
    for (int index : sql.toOne) {
        const std::optional<qint64> key = toOneKey(object->m_data->relations[entity.relationSlot(index)]);
        // The parameter is unbound: no link stays NULL.
        if (key && *key != 0)
            sqlite3_bind_int64(statement, position, *key);
        ++position;
        linked = linked && key.has_value();
    }
    return linked;
}

void ModelContext::adoptRow(PersistentModel* object, qint64 primaryKey, bool linked, FlushJournal& journal)
{
    const EntityDescription& entity = object->entity();
    object->m_data->primaryKey = primaryKey;
    m_identity[&entity].insert(primaryKey, object);
    m_linksSinceInsert.insert(object, 0);
    journal.inserted.push_back(object);
    if (linked && !sqlFor(entity).toOne.isEmpty())
        journal.linkedAtInsert.insert(object);
}

Result<void> ModelContext::insertRow(PersistentModel* object, FlushJournal& journal)
{
    const EntitySql& sql = sqlFor(object->entity());
    auto statement = this->statement(sql.insert);
    if (!statement)
        return statement.error();
    int position = 1;
    StoredValue::BoundTexts& texts = m_db.rowTexts();
    texts.reset();
    const bool linked = bindRow(*statement, position, object, sql, texts);
    if (auto ran = m_db.run(*statement); !ran)
        return ran.error().within(sql.insertContext);
    // A conflict on the unique value inserts nothing.
    if (sqlite3_changes(m_db.handle()) > 0) {
        adoptRow(object, sqlite3_last_insert_rowid(m_db.handle()), linked, journal);
        return {};
    }
    return mergeIntoStoredRow(object);
}

Result<void> ModelContext::mergeIntoStoredRow(PersistentModel* object)
{
    const EntityDescription& entity = object->entity();
    const EntitySql& sql = sqlFor(entity);
    const int unique = entity.uniqueIndex();
    auto lookup = this->statement(sql.uniqueLookup);
    if (!lookup)
        return lookup.error();
    StoredValue::bind(*lookup, 1, entity.property(unique).type, object->m_data->values[unique]);
    auto primaryKey = m_db.integer(*lookup, QStringLiteral("merge into ") + entity.name());
    if (!primaryKey)
        return primaryKey.error();
    auto existing = *primaryKey != 0 ? objectForKey(entity, *primaryKey) : Result<PersistentModel*>(nullptr);
    if (!existing)
        return existing.error();
    if (!*existing || (*existing)->isDeleted())
        return Error {
            QStringLiteral("merge into %1: the row with its unique value vanished").arg(entity.name())
        };
    mergeInto(object, *existing);
    return {};
}

void ModelContext::mergeInto(PersistentModel* duplicate, PersistentModel* existing)
{
    const EntityDescription& entity = duplicate->entity();
    // The lists the caller gave the new object, read before it lets go of them.
    std::vector<std::pair<int, std::vector<PersistentModel*>>> lists;
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (!entity.property(i).isRelationship() || !duplicate->wasAssigned(i))
            continue;
        std::vector<PersistentModel*> objects = duplicate->relation(i);
        eraseValue(objects, duplicate);
        lists.emplace_back(i, std::move(objects));
    }
    // The new object leaves the other side of each of its relationships, so
    // that no child keeps it as parent (nor lands in a cascade of the wrong row).
    for (const auto& [index, objects] : lists) {
        const int inverse = entity.inverseIndex(index);
        if (inverse < 0)
            continue;
        for (PersistentModel* other : objects) {
            std::vector<PersistentModel*> remaining = other->relation(inverse);
            eraseValue(remaining, duplicate);
            other->storeRelation(inverse, std::move(remaining));
        }
    }
    replaceInUnownedLists(duplicate, existing);

    // Only what the caller set replaces the stored values, each as an observed write.
    for (const auto& [index, objects] : lists)
        existing->setRelation(index, objects);
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (!entity.property(i).isRelationship() && i != entity.uniqueIndex() && duplicate->wasAssigned(i))
            existing->setValue(i, duplicate->m_data->values[i]);
    }

    // From now on the new object stands for the row's object: one object per
    // row, one set of observers.
    if (duplicate->m_registrar)
        existing->observationRegistrar().adopt(*duplicate->m_registrar);
    m_writes.note(duplicate);
    duplicate->m_mergedInto = existing;
    duplicate->m_data = existing->m_data;
    eraseValue(m_toInsert, duplicate);
    m_toUpdate.remove(duplicate);
    m_changedColumns.remove(duplicate);
    m_relationsToWrite.remove(duplicate);
    m_changedRelations.remove(duplicate);
    m_merged.push_back(duplicate);
}

Result<void> ModelContext::updateRow(PersistentModel* object)
{
    const EntityDescription& entity = object->entity();
    const EntitySql& sql = sqlFor(entity);
    const auto changed = m_changedColumns.constFind(object);
    if (changed != m_changedColumns.cend() && changed->size() * 2 <= sql.columnIndexes.size()) {
        QList<int> columns;
        for (int index : *changed) {
            if (sql.columnIndexes.contains(index))
                columns.append(index);
        }
        if (columns.isEmpty())
            return {};
        auto statement = this->statement(partialUpdate(entity, columns));
        if (!statement)
            return statement.error();
        StoredValue::BoundTexts& texts = m_db.rowTexts();
        texts.reset();
        for (int c = 0; c < columns.size(); ++c)
            StoredValue::bind(*statement, c + 1, entity.property(columns[c]).type,
                object->m_data->values[columns[c]], texts);
        sqlite3_bind_int64(*statement, int(columns.size()) + 1, object->m_data->primaryKey);
        return m_db.run(*statement);
    }
    auto statement = this->statement(sql.update);
    if (!statement)
        return statement.error();
    StoredValue::BoundTexts& texts = m_db.rowTexts();
    texts.reset();
    for (int c = 0; c < sql.columnIndexes.size(); ++c) {
        const int index = sql.columnIndexes[c];
        StoredValue::bind(
            *statement, c + 1, entity.property(index).type, object->m_data->values[index], texts);
    }
    sqlite3_bind_int64(*statement, int(sql.columnIndexes.size()) + 1, object->m_data->primaryKey);
    return m_db.run(*statement);
}

const QString& ModelContext::partialUpdate(const EntityDescription& entity, const QList<int>& columns)
{
    std::shared_ptr<const QString>& text = m_partialUpdates[{ &entity, columns }];
    if (!text) {
        QStringList assignments;
        for (int index : columns)
            assignments.append(SqliteDatabase::quoted(entity.property(index).name) + QStringLiteral(" = ?"));
        text = std::make_shared<const QString>(QStringLiteral("UPDATE %1 SET %2 WHERE _pk = ?")
                                                   .arg(sqlFor(entity).table, assignments.join(u',')));
    }
    return *text;
}

Result<void> ModelContext::writeRelations(PersistentModel* object, RelationWrite write, PendingLinks& links)
{
    const EntityDescription& entity = object->entity();
    const EntitySql& sql = sqlFor(entity);
    const qint64 owner = object->m_data->primaryKey;
    const quint64 changed = m_changedRelations.value(object, ~quint64(0));
    for (int i = 0; i < entity.propertyCount(); ++i) {
        const PropertyEntry& entry = entity.property(i);
        if (!entry.isRelationship())
            continue;
        const int slotIndex = entity.relationSlot(i);
        if (slotIndex < 64 && !(changed & (quint64(1) << slotIndex)))
            continue;
        const BackingData::Relation& slot = object->m_data->relations[slotIndex];
        if (!slot.loaded || (write.toOneWritten && entry.type == ValueType::ToOne))
            continue;
        std::vector<qint64> keys;
        for (PersistentModel* related : slot.objects) {
            if (!related->isDeleted() && related->m_data->primaryKey != 0)
                keys.push_back(related->m_data->primaryKey);
        }
        if (entry.type == ValueType::ToOne) {
            auto statement = this->statement(sql.relationUpdate[i]);
            if (!statement)
                return statement.error();
            if (keys.empty())
                sqlite3_bind_null(*statement, 1);
            else
                sqlite3_bind_int64(*statement, 1, keys.front());
            sqlite3_bind_int64(*statement, 2, owner);
            if (auto ran = m_db.run(*statement); !ran)
                return ran;
            continue;
        }
        const quint64 bit = slotIndex < 64 ? quint64(1) << slotIndex : ~quint64(0);
        const auto sinceInsert = m_linksSinceInsert.find(object);
        const bool hasNoLinks = sinceInsert != m_linksSinceInsert.end() && !(*sinceInsert & bit);
        // A row made in this transaction has no links but those its flushes wrote.
        if (!write.newRow && !hasNoLinks) {
            auto clear = this->statement(sql.linkClear[i]);
            if (!clear)
                return clear.error();
            sqlite3_bind_int64(*clear, 1, owner);
            if (auto ran = m_db.run(*clear); !ran)
                return ran;
        }
        if (!keys.empty()) {
            std::vector<qint64>& added = links.of(sql, i);
            for (std::size_t position = 0; position < keys.size(); ++position)
                added.insert(added.end(), { owner, keys[position], qint64(position) });
        }
        if (sinceInsert != m_linksSinceInsert.end())
            *sinceInsert |= bit;
    }
    return {};
}

Result<void> ModelContext::writeLinks(const PendingLinks& links)
{
    for (const PendingLinks::Table& table : links.tables) {
        const std::size_t count = table.values.size() / 3;
        std::size_t at = 0;
        auto writeRows = [&](const QString& sql, std::size_t rows) -> Result<void> {
            auto add = this->statement(sql);
            if (!add)
                return add.error();
            for (std::size_t value = 0; value < rows * 3; ++value)
                sqlite3_bind_int64(*add, int(value) + 1, table.values[at * 3 + value]);
            at += rows;
            return m_db.run(*add);
        };
        const auto width = std::size_t(table.width);
        while (width > 1 && count - at >= width) {
            if (auto written = writeRows(*table.insertRows, width); !written)
                return written;
        }
        while (at < count) {
            if (auto written = writeRows(*table.insert, 1); !written)
                return written;
        }
    }
    return {};
}

Result<void> ModelContext::deleteRow(PersistentModel* object, FlushJournal& journal)
{
    const EntityDescription& entity = object->entity();
    const qint64 primaryKey = object->m_data->primaryKey;
    auto runWithKey = [&](const QString& sql) -> Result<void> {
        auto statement = m_db.prepare(sql);
        if (!statement)
            return statement.error();
        sqlite3_bind_int64(*statement, 1, primaryKey);
        return m_db.run(*statement);
    };

    const EntitySql& sql = sqlFor(entity);
    if (auto deleted = runWithKey(sql.deleteByKey); !deleted)
        return deleted;
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (entity.property(i).type != ValueType::ToMany)
            continue;
        if (auto cleared = runWithKey(sql.linkClear[i]); !cleared)
            return cleared;
    }
    for (const Schema::Reference& reference : m_container.schema().referencesTo(entity)) {
        const PropertyEntry& entry = reference.owner->property(reference.propertyIndex);
        const QString sql = entry.type == ValueType::ToMany
            ? QStringLiteral("DELETE FROM %1 WHERE target = ?")
                  .arg(SqliteDatabase::quoted(
                      ModelContainer::linkTableName(*reference.owner, reference.propertyIndex)))
            : QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?")
                  .arg(sqlFor(*reference.owner).table, SqliteDatabase::quoted(entry.name));
        if (auto cleared = runWithKey(sql); !cleared)
            return cleared;
    }
    m_identity[&entity].remove(primaryKey);
    journal.deleted.push_back(object);
    return {};
}
