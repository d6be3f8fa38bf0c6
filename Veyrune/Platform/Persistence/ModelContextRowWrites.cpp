// The rows a flush writes: new objects inserted one by one or in batches,
// merged into the stored row that holds their unique value, changed columns
// updated and deleted rows cleared from every link that names them.
#include "ModelContextFlushJournal.h"

#include "ModelContainer.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include <sqlite3.h>

#include <limits>

using ModelContextDetail::eraseValue;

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

} // namespace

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
    for (int index : sql.collated)
        StoredValue::bind(statement, position++, ValueType::String, object->m_data->values[index], texts);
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
        int position = 1;
        for (int index : std::as_const(columns))
            StoredValue::bind(
                *statement, position++, entity.property(index).type, object->m_data->values[index], texts);
        // A changed collated text writes its key with it.
        for (int index : std::as_const(columns)) {
            if (entity.property(index).isCollated())
                StoredValue::bind(
                    *statement, position++, ValueType::String, object->m_data->values[index], texts);
        }
        sqlite3_bind_int64(*statement, position, object->m_data->primaryKey);
        return m_db.run(*statement);
    }
    auto statement = this->statement(sql.update);
    if (!statement)
        return statement.error();
    StoredValue::BoundTexts& texts = m_db.rowTexts();
    texts.reset();
    int position = 1;
    for (int index : sql.columnIndexes)
        StoredValue::bind(
            *statement, position++, entity.property(index).type, object->m_data->values[index], texts);
    for (int index : sql.collated)
        StoredValue::bind(*statement, position++, ValueType::String, object->m_data->values[index], texts);
    sqlite3_bind_int64(*statement, position, object->m_data->primaryKey);
    return m_db.run(*statement);
}

const QString& ModelContext::partialUpdate(const EntityDescription& entity, const QList<int>& columns)
{
    std::shared_ptr<const QString>& text = m_partialUpdates[{ &entity, columns }];
    if (!text) {
        QStringList assignments;
        for (int index : columns)
            assignments.append(SqliteDatabase::quoted(entity.property(index).name) + QStringLiteral(" = ?"));
        for (int index : columns) {
            if (entity.property(index).isCollated())
                assignments.append(SqliteDatabase::quoted(entity.property(index).collationColumn())
                    + QStringLiteral(" = ") + EntitySql::collationMark());
        }
        text = std::make_shared<const QString>(QStringLiteral("UPDATE %1 SET %2 WHERE _pk = ?")
                                                   .arg(sqlFor(entity).table, assignments.join(u',')));
    }
    return *text;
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
