#include "ModelContext.h"

#include "ModelContainer.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoreApplication>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>

namespace {

bool isAttribute(const PropertyEntry& entry)
{
    return !entry.isRelationship();
}

// The attribute columns of a model in list order, and their property positions.
struct Columns
{
    QStringList names;
    QList<int> indexes;
};

Columns attributeColumns(const EntityDescription& entity)
{
    Columns columns;
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (isAttribute(entity.property(i))) {
            columns.names.append(SqliteDatabase::quoted(entity.property(i).name));
            columns.indexes.append(i);
        }
    }
    return columns;
}

// The to-one relationships of a model, which the INSERT of a new row fills in.
QList<int> toOneIndexes(const EntityDescription& entity)
{
    QList<int> indexes;
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (entity.property(i).type == ValueType::ToOne)
            indexes.append(i);
    }
    return indexes;
}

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

// The statements of one model, built once per context.
struct EntitySql
{
    Columns columns;
    QList<int> toOne;
    QString table;
    QString selectColumns;
    QString insert;
    QString update;
    QString selectByKey;
    QString uniqueLookup;
};

const EntitySql& ModelContext::sqlFor(const EntityDescription& entity)
{
    if (auto found = m_sql.constFind(&entity); found != m_sql.cend())
        return **found;
    auto sql = std::make_shared<EntitySql>();
    sql->columns = attributeColumns(entity);
    sql->toOne = toOneIndexes(entity);
    sql->table = SqliteDatabase::quoted(ModelContainer::tableName(entity));
    sql->selectColumns = QStringLiteral("_pk, ") + sql->columns.names.join(u',');
    QStringList marks;
    QStringList assignments;
    for (const QString& name : sql->columns.names) {
        marks.append(QStringLiteral("?"));
        assignments.append(name + QStringLiteral(" = ?"));
    }
    QStringList inserted = sql->columns.names;
    for (int index : std::as_const(sql->toOne)) {
        inserted.append(SqliteDatabase::quoted(entity.property(index).name));
        marks.append(QStringLiteral("?"));
    }
    const int unique = entity.uniqueIndex();
    sql->insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4 RETURNING _pk")
                      .arg(sql->table, inserted.join(u','), marks.join(u','),
                          unique >= 0 ? QStringLiteral(" ON CONFLICT(%1) DO NOTHING")
                                            .arg(SqliteDatabase::quoted(entity.property(unique).name))
                                      : QString());
    sql->update = QStringLiteral("UPDATE %1 SET %2 WHERE _pk = ?").arg(sql->table, assignments.join(u','));
    sql->selectByKey = QStringLiteral("SELECT %1 FROM %2 WHERE _pk = ?").arg(sql->selectColumns, sql->table);
    if (unique >= 0)
        sql->uniqueLookup = QStringLiteral("SELECT _pk FROM %1 WHERE %2 = ?")
                                .arg(sql->table, SqliteDatabase::quoted(entity.property(unique).name));
    return **m_sql.insert(&entity, std::move(sql));
}

ModelContext::ModelContext(ModelContainer& container, SqliteDatabase& db)
    : m_container(container)
    , m_db(db)
{
    if (QCoreApplication::instance()) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            if (m_autosave && hasChanges())
                (void)save();
        });
    }
}

ModelContext::~ModelContext()
{
    if (m_inTransaction)
        (void)m_db.execute(QStringLiteral("ROLLBACK"));
}

void ModelContext::insertObject(std::unique_ptr<PersistentModel> object)
{
    PersistentModel* raw = object.get();
    Q_ASSERT_X(raw->m_context == nullptr, "ModelContext::insert", "object already belongs to a context");
    m_owned.push_back(std::move(object));
    raw->m_context = this;
    raw->m_state = PersistentModel::State::Inserted;
    m_toInsert.push_back(raw);
    for (const BackingData::Relation& relation : raw->m_data->relations) {
        if (!relation.objects.empty())
            m_relationsToWrite.insert(raw);
    }
    m_changedEntities.insert(raw->entity().name());
    scheduleAutosave();
}

void ModelContext::remove(PersistentModel* object)
{
    using State = PersistentModel::State;
    if (!object || object->m_context != this || object->m_state == State::Deleted
        || object->m_state == State::Discarded)
        return;
    if (object->m_data->primaryKey != 0)
        takeSnapshot(object);
    const EntityDescription& entity = object->entity();
    object->m_state = State::Deleted;

    for (int i = 0; i < entity.propertyCount(); ++i) {
        const PropertyEntry& entry = entity.property(i);
        if (!entry.relationship)
            continue;
        const std::vector<PersistentModel*> related = object->relation(i);
        const int inverse = entity.inverseIndex(i);
        if (entry.relationship->deleteRule == DeleteRule::Cascade) {
            for (PersistentModel* child : related)
                remove(child);
        } else if (inverse >= 0) {
            // Nullify: the other side forgets this object.
            for (PersistentModel* other : related) {
                std::vector<PersistentModel*> remaining = other->relation(inverse);
                eraseValue(remaining, object);
                other->storeRelation(inverse, std::move(remaining));
            }
        }
    }

    // Lists that hold this object without a declared inverse let go of it too.
    for (const Schema::Reference& reference : m_container.schema().referencesTo(entity)) {
        auto dropFrom = [&](PersistentModel* owner) {
            if (owner->m_state == State::Deleted || owner->m_state == State::Discarded)
                return;
            const BackingData::Relation& slot
                = owner->m_data->relations[reference.owner->relationSlot(reference.propertyIndex)];
            if (!slot.loaded
                || std::find(slot.objects.begin(), slot.objects.end(), object) == slot.objects.end())
                return;
            std::vector<PersistentModel*> remaining = slot.objects;
            eraseValue(remaining, object);
            owner->storeRelation(reference.propertyIndex, std::move(remaining));
        };
        for (PersistentModel* owner : m_identity.value(reference.owner))
            dropFrom(owner);
        for (PersistentModel* owner : m_toInsert) {
            if (&owner->entity() == reference.owner)
                dropFrom(owner);
        }
    }

    m_toUpdate.remove(object);
    m_relationsToWrite.remove(object);
    if (object->m_data->primaryKey == 0) {
        // Never reached the store: nothing to delete there.
        eraseValue(m_toInsert, object);
        object->m_state = State::Discarded;
    } else {
        m_toDelete.push_back(object);
    }
    m_changedEntities.insert(entity.name());
    scheduleAutosave();
}

Result<void> ModelContext::removeAll(const EntityDescription& entity)
{
    auto objects = fetchObjects(entity, Predicate::all(), {}, std::nullopt, 0);
    if (!objects)
        return objects.error();
    for (PersistentModel* object : *objects)
        remove(object);
    return {};
}

Result<QList<PersistentModel*>> ModelContext::fetchAll(
    const EntityDescription& entity, const Predicate& predicate)
{
    auto objects = fetchObjects(entity, predicate, {}, std::nullopt, 0);
    if (!objects)
        return objects.error();
    return QList<PersistentModel*>(objects->begin(), objects->end());
}

bool ModelContext::hasChanges() const
{
    return !m_toInsert.empty() || !m_toUpdate.isEmpty() || !m_relationsToWrite.isEmpty()
        || !m_toDelete.empty() || !m_snapshots.isEmpty() || m_inTransaction;
}

void ModelContext::setAutosaveEnabled(bool enabled)
{
    m_autosave = enabled;
    if (enabled && hasChanges())
        scheduleAutosave();
}

void ModelContext::scheduleAutosave()
{
    if (!m_autosave || m_autosaveScheduled)
        return;
    m_autosaveScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_autosaveScheduled = false;
        if (!hasChanges())
            return;
        if (auto saved = save(); !saved)
            Log::line(u"[ModelContext]", Log::Marker::Failed,
                QStringLiteral("Autosave failed: ") + saved.error().message);
    });
}

void ModelContext::objectWillChange(PersistentModel* object, bool rowChanges)
{
    using State = PersistentModel::State;
    const bool stored = object->m_state == State::Persisted
        || (object->m_state == State::Inserted && object->m_data->primaryKey != 0);
    if (!stored)
        return;
    // The snapshot (Persisted) or the open transaction (Inserted) keeps
    // hasChanges() true even when the row itself needs no UPDATE.
    if (object->m_state == State::Persisted)
        takeSnapshot(object);
    if (rowChanges)
        m_toUpdate.insert(object);
    m_changedEntities.insert(object->entity().name());
    scheduleAutosave();
}

void ModelContext::relationChanged(PersistentModel* object)
{
    using State = PersistentModel::State;
    if (object->m_state == State::Persisted || object->m_state == State::Inserted)
        m_relationsToWrite.insert(object);
}

void ModelContext::takeSnapshot(PersistentModel* object)
{
    if (!m_snapshots.contains(object))
        m_snapshots.insert(object, Snapshot { object->m_data, *object->m_data, object->m_state });
}

Result<std::vector<PersistentModel*>> ModelContext::fetchObjects(const EntityDescription& entity,
    const Predicate& predicate, const QList<SortDescriptor>& sortBy, std::optional<int> limit, int offset)
{
    if (auto flushed = flush(); !flushed)
        return flushed.error();

    QList<Predicate::Bound> values;
    auto where = predicate.toSql(entity, values);
    if (!where)
        return where.error();

    QStringList order;
    for (const SortDescriptor& sort : sortBy) {
        const int index = entity.indexOf(sort.key);
        if (index < 0 || entity.property(index).type == ValueType::ToMany)
            return Error {
                QStringLiteral("%1 has no property \"%2\" to sort by").arg(entity.name(), sort.key)
            };
        order.append(SqliteDatabase::quoted(sort.key)
            + (sort.order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    }
    order.append(QStringLiteral("_pk"));

    const Columns columns = attributeColumns(entity);
    const QString sql
        = QStringLiteral("SELECT _pk, %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT %5 OFFSET %6")
              .arg(columns.names.join(u','), SqliteDatabase::quoted(ModelContainer::tableName(entity)),
                  *where, order.join(u','), QString::number(limit.value_or(-1)), QString::number(offset));
    auto statement = m_db.prepare(sql);
    if (!statement)
        return statement.error();
    if (auto bound = bindQuery(*statement, entity, values); !bound)
        return bound.error();

    std::vector<PersistentModel*> result;
    int rc;
    while ((rc = sqlite3_step(*statement)) == SQLITE_ROW)
        result.push_back(objectForRow(entity, *statement));
    if (rc != SQLITE_DONE) {
        Error error = m_db.lastError(QStringLiteral("fetch of ") + entity.name());
        sqlite3_reset(*statement);
        return error;
    }
    sqlite3_reset(*statement);
    return result;
}

Result<int> ModelContext::countObjects(const EntityDescription& entity, const Predicate& predicate)
{
    if (auto flushed = flush(); !flushed)
        return flushed.error();
    QList<Predicate::Bound> values;
    auto where = predicate.toSql(entity, values);
    if (!where)
        return where.error();
    auto statement
        = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                           .arg(SqliteDatabase::quoted(ModelContainer::tableName(entity)), *where));
    if (!statement)
        return statement.error();
    if (auto bound = bindQuery(*statement, entity, values); !bound)
        return bound.error();
    if (sqlite3_step(*statement) != SQLITE_ROW) {
        Error error = m_db.lastError(QStringLiteral("count of ") + entity.name());
        sqlite3_reset(*statement);
        return error;
    }
    const int count = sqlite3_column_int(*statement, 0);
    sqlite3_reset(*statement);
    return count;
}

Result<void> ModelContext::bindQuery(
    sqlite3_stmt* statement, const EntityDescription& entity, const QList<Predicate::Bound>& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const Predicate::Bound& bound = values[i];
        int rc;
        if (bound.propertyIndex < 0) {
            rc = sqlite3_bind_int64(statement, i + 1, bound.value.toLongLong());
        } else {
            const ValueType type = entity.property(bound.propertyIndex).type;
            QVariant value = bound.value;
            if (type == ValueType::ToOne) {
                rc = sqlite3_bind_int64(statement, i + 1, value.toLongLong());
            } else {
                // A "contains" pattern is text whatever the column holds.
                const bool pattern = value.typeId() == QMetaType::QString && type == ValueType::String;
                rc = StoredValue::bind(
                    statement, i + 1, type, pattern ? value : StoredValue::coerce(type, value));
            }
        }
        if (rc != SQLITE_OK)
            return m_db.lastError(QStringLiteral("bind"));
    }
    return {};
}

PersistentModel* ModelContext::objectForRow(const EntityDescription& entity, sqlite3_stmt* statement)
{
    const qint64 primaryKey = sqlite3_column_int64(statement, 0);
    QHash<qint64, PersistentModel*>& identity = m_identity[&entity];
    if (PersistentModel* existing = identity.value(primaryKey))
        return existing;

    std::unique_ptr<PersistentModel> object = entity.makeStoreInstance();
    PersistentModel* raw = object.get();
    raw->m_context = this;
    raw->m_state = PersistentModel::State::Persisted;
    raw->m_data->primaryKey = primaryKey;
    int column = 1;
    for (int i = 0; i < entity.propertyCount(); ++i) {
        const PropertyEntry& entry = entity.property(i);
        if (isAttribute(entry))
            raw->m_data->values[i] = StoredValue::read(statement, column++, entry.type);
    }
    identity.insert(primaryKey, raw);
    m_owned.push_back(std::move(object));
    return raw;
}

PersistentModel* ModelContext::objectForKey(const EntityDescription& entity, qint64 primaryKey)
{
    if (PersistentModel* existing = m_identity.value(&entity).value(primaryKey))
        return existing;
    const Columns columns = attributeColumns(entity);
    auto statement = m_db.prepare(
        QStringLiteral("SELECT _pk, %1 FROM %2 WHERE _pk = ?")
            .arg(columns.names.join(u','), SqliteDatabase::quoted(ModelContainer::tableName(entity))));
    if (!statement)
        return nullptr;
    sqlite3_bind_int64(*statement, 1, primaryKey);
    PersistentModel* object
        = sqlite3_step(*statement) == SQLITE_ROW ? objectForRow(entity, *statement) : nullptr;
    sqlite3_reset(*statement);
    return object;
}

void ModelContext::loadRelation(PersistentModel* object, int propertyIndex)
{
    const EntityDescription& entity = object->entity();
    BackingData::Relation& slot = object->m_data->relations[entity.relationSlot(propertyIndex)];
    slot.objects.clear();
    slot.loaded = true;
    const qint64 primaryKey = object->m_data->primaryKey;
    if (primaryKey == 0)
        return;

    const bool toOne = entity.property(propertyIndex).type == ValueType::ToOne;
    const QString sql = toOne
        ? QStringLiteral("SELECT %1 FROM %2 WHERE _pk = ?")
              .arg(SqliteDatabase::quoted(entity.property(propertyIndex).name),
                  SqliteDatabase::quoted(ModelContainer::tableName(entity)))
        : QStringLiteral("SELECT target FROM %1 WHERE owner = ? ORDER BY position")
              .arg(SqliteDatabase::quoted(ModelContainer::linkTableName(entity, propertyIndex)));
    auto statement = m_db.prepare(sql);
    if (!statement) {
        Log::line(u"[ModelContext]", Log::Marker::Failed, statement.error().message);
        return;
    }
    sqlite3_bind_int64(*statement, 1, primaryKey);
    std::vector<qint64> keys;
    while (sqlite3_step(*statement) == SQLITE_ROW) {
        if (sqlite3_column_type(*statement, 0) != SQLITE_NULL)
            keys.push_back(sqlite3_column_int64(*statement, 0));
    }
    sqlite3_reset(*statement);

    const EntityDescription& target = entity.target(propertyIndex);
    std::vector<PersistentModel*> objects;
    for (qint64 key : keys) {
        PersistentModel* related = objectForKey(target, key);
        if (related && !related->isDeleted())
            objects.push_back(related);
    }
    // Resolving may have loaded more rows, but this slot is still ours to fill.
    object->m_data->relations[entity.relationSlot(propertyIndex)]
        = BackingData::Relation { true, std::move(objects) };
}

Result<void> ModelContext::beginTransaction()
{
    if (m_inTransaction)
        return {};
    if (auto begun = m_db.execute(QStringLiteral("BEGIN IMMEDIATE")); !begun)
        return begun;
    m_inTransaction = true;
    return {};
}

Result<void> ModelContext::flush()
{
    if (m_toInsert.empty() && m_toUpdate.isEmpty() && m_relationsToWrite.isEmpty() && m_toDelete.empty())
        return {};
    if (auto begun = beginTransaction(); !begun)
        return begun;

    const std::vector<PersistentModel*> inserts = std::exchange(m_toInsert, {});
    QSet<PersistentModel*> linkedAtInsert;
    for (PersistentModel* object : inserts) {
        m_insertedInTransaction.push_back(object);
        if (auto inserted = insertRow(object, linkedAtInsert); !inserted)
            return inserted;
    }
    const QSet<PersistentModel*> updates = std::exchange(m_toUpdate, {});
    for (PersistentModel* object : updates) {
        if (!object->isDeleted() && object->m_data->primaryKey != 0) {
            if (auto updated = updateRow(object); !updated)
                return updated;
        }
    }
    const QSet<PersistentModel*> relations = std::exchange(m_relationsToWrite, {});
    for (PersistentModel* object : relations) {
        if (!object->isDeleted() && object->m_state != PersistentModel::State::Discarded) {
            if (auto written = writeRelations(object, linkedAtInsert.contains(object)); !written)
                return written;
        }
    }
    const std::vector<PersistentModel*> deletes = std::exchange(m_toDelete, {});
    for (PersistentModel* object : deletes) {
        if (auto deleted = deleteRow(object); !deleted)
            return deleted;
    }
    return {};
}

Result<void> ModelContext::insertRow(PersistentModel* object, QSet<PersistentModel*>& linkedAtInsert)
{
    const EntityDescription& entity = object->entity();
    const EntitySql& sql = sqlFor(entity);
    auto statement = m_db.prepare(sql.insert);
    if (!statement)
        return statement.error();
    int position = 1;
    for (int index : sql.columns.indexes)
        StoredValue::bind(*statement, position++, entity.property(index).type, object->m_data->values[index]);
    // A to-one link whose object already has a row goes in with the INSERT: a
    // first sync adds tens of thousands of steps to stored goals, and a later
    // UPDATE per step doubled their cost. Links to rows not written yet stay
    // empty here and are written by the relation pass, as before.
    bool linked = true;
    for (int index : sql.toOne) {
        const std::optional<qint64> key = toOneKey(object->m_data->relations[entity.relationSlot(index)]);
        if (key && *key != 0)
            sqlite3_bind_int64(*statement, position++, *key);
        else
            sqlite3_bind_null(*statement, position++);
        linked = linked && key.has_value();
    }
    int rc = sqlite3_step(*statement);
    if (rc == SQLITE_ROW) {
        object->m_data->primaryKey = sqlite3_column_int64(*statement, 0);
        sqlite3_reset(*statement);
        m_identity[&entity].insert(object->m_data->primaryKey, object);
        if (linked && !sql.toOne.isEmpty())
            linkedAtInsert.insert(object);
        return {};
    }
    if (rc != SQLITE_DONE) {
        Error error = m_db.lastError(QStringLiteral("insert into ") + entity.name());
        sqlite3_reset(*statement);
        return error;
    }
    sqlite3_reset(*statement);

    // The unique value is taken: the new object merges into that row.
    const int unique = entity.uniqueIndex();
    auto existingKey = m_db.prepare(sql.uniqueLookup);
    if (!existingKey)
        return existingKey.error();
    StoredValue::bind(*existingKey, 1, entity.property(unique).type, object->m_data->values[unique]);
    if (sqlite3_step(*existingKey) != SQLITE_ROW) {
        Error error = m_db.lastError(QStringLiteral("merge into ") + entity.name());
        sqlite3_reset(*existingKey);
        return error;
    }
    const qint64 primaryKey = sqlite3_column_int64(*existingKey, 0);
    sqlite3_reset(*existingKey);

    PersistentModel* existing = objectForKey(entity, primaryKey);
    if (!existing)
        return Error { QStringLiteral("merge into %1: row vanished").arg(entity.name()) };
    adoptMerged(object, existing);
    return updateRow(existing);
}

void ModelContext::adoptMerged(PersistentModel* object, PersistentModel* existing)
{
    takeSnapshot(existing);
    const EntityDescription& entity = object->entity();
    BackingData& target = *existing->m_data;
    const BackingData& source = *object->m_data;
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (isAttribute(entity.property(i)))
            target.values[i] = source.values[i];
    }
    bool relationsGiven = false;
    for (size_t slot = 0; slot < source.relations.size(); ++slot) {
        if (!source.relations[slot].objects.empty()) {
            target.relations[slot] = source.relations[slot];
            relationsGiven = true;
        }
    }
    // From now on both objects read and write the one row.
    object->m_data = existing->m_data;
    m_relationsToWrite.remove(object);
    if (relationsGiven)
        m_relationsToWrite.insert(existing);
    existing->notifyAll();
}

Result<void> ModelContext::updateRow(PersistentModel* object)
{
    const EntityDescription& entity = object->entity();
    const EntitySql& sql = sqlFor(entity);
    auto statement = m_db.prepare(sql.update);
    if (!statement)
        return statement.error();
    for (int c = 0; c < sql.columns.indexes.size(); ++c) {
        const int index = sql.columns.indexes[c];
        StoredValue::bind(*statement, c + 1, entity.property(index).type, object->m_data->values[index]);
    }
    sqlite3_bind_int64(*statement, int(sql.columns.indexes.size()) + 1, object->m_data->primaryKey);
    return m_db.run(*statement);
}

Result<void> ModelContext::writeRelations(PersistentModel* object, bool toOneWritten)
{
    const EntityDescription& entity = object->entity();
    const qint64 owner = object->m_data->primaryKey;
    for (int i = 0; i < entity.propertyCount(); ++i) {
        const PropertyEntry& entry = entity.property(i);
        if (!entry.isRelationship())
            continue;
        const BackingData::Relation& slot = object->m_data->relations[entity.relationSlot(i)];
        if (!slot.loaded || (toOneWritten && entry.type == ValueType::ToOne))
            continue;
        std::vector<qint64> keys;
        for (PersistentModel* related : slot.objects) {
            if (!related->isDeleted() && related->m_data->primaryKey != 0)
                keys.push_back(related->m_data->primaryKey);
        }
        if (entry.type == ValueType::ToOne) {
            auto statement = m_db.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE _pk = ?")
                                              .arg(SqliteDatabase::quoted(ModelContainer::tableName(entity)),
                                                  SqliteDatabase::quoted(entry.name)));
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
        const QString link = SqliteDatabase::quoted(ModelContainer::linkTableName(entity, i));
        auto clear = m_db.prepare(QStringLiteral("DELETE FROM %1 WHERE owner = ?").arg(link));
        if (!clear)
            return clear.error();
        sqlite3_bind_int64(*clear, 1, owner);
        if (auto ran = m_db.run(*clear); !ran)
            return ran;
        auto add = m_db.prepare(
            QStringLiteral("INSERT INTO %1 (owner, target, position) VALUES (?, ?, ?)").arg(link));
        if (!add)
            return add.error();
        for (size_t position = 0; position < keys.size(); ++position) {
            sqlite3_bind_int64(*add, 1, owner);
            sqlite3_bind_int64(*add, 2, keys[position]);
            sqlite3_bind_int64(*add, 3, qint64(position));
            if (auto ran = m_db.run(*add); !ran)
                return ran;
        }
    }
    return {};
}

Result<void> ModelContext::deleteRow(PersistentModel* object)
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

    if (auto deleted = runWithKey(QStringLiteral("DELETE FROM %1 WHERE _pk = ?")
                                      .arg(SqliteDatabase::quoted(ModelContainer::tableName(entity))));
        !deleted)
        return deleted;
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (entity.property(i).type != ValueType::ToMany)
            continue;
        if (auto cleared
            = runWithKey(QStringLiteral("DELETE FROM %1 WHERE owner = ?")
                             .arg(SqliteDatabase::quoted(ModelContainer::linkTableName(entity, i))));
            !cleared)
            return cleared;
    }
    for (const Schema::Reference& reference : m_container.schema().referencesTo(entity)) {
        const PropertyEntry& entry = reference.owner->property(reference.propertyIndex);
        const QString sql = entry.type == ValueType::ToMany
            ? QStringLiteral("DELETE FROM %1 WHERE target = ?")
                  .arg(SqliteDatabase::quoted(
                      ModelContainer::linkTableName(*reference.owner, reference.propertyIndex)))
            : QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?")
                  .arg(SqliteDatabase::quoted(ModelContainer::tableName(*reference.owner)),
                      SqliteDatabase::quoted(entry.name));
        if (auto cleared = runWithKey(sql); !cleared)
            return cleared;
    }
    m_identity[&entity].remove(primaryKey);
    return {};
}

Result<void> ModelContext::save()
{
    if (!hasChanges())
        return {};
    if (auto flushed = flush(); !flushed) {
        rollback();
        return Error { QStringLiteral("Could not save: ") + flushed.error().message };
    }
    if (m_inTransaction) {
        if (auto committed = m_db.execute(QStringLiteral("COMMIT")); !committed) {
            rollback();
            return Error { QStringLiteral("Could not save: ") + committed.error().message };
        }
        m_inTransaction = false;
    }
    for (PersistentModel* object : std::exchange(m_insertedInTransaction, {})) {
        if (object->m_state == PersistentModel::State::Inserted)
            object->m_state = PersistentModel::State::Persisted;
    }
    for (auto it = m_snapshots.cbegin(); it != m_snapshots.cend(); ++it) {
        if (it.key()->m_state == PersistentModel::State::Deleted)
            forget(it.key());
    }
    m_snapshots.clear();
    const QSet<QString> changed = std::exchange(m_changedEntities, {});
    Q_EMIT didSave(changed);
    return {};
}

void ModelContext::forget(PersistentModel* object)
{
    object->m_state = PersistentModel::State::Discarded;
    object->m_data = std::make_shared<BackingData>(*object->m_data);
    object->m_data->primaryKey = 0;
}

void ModelContext::rollback()
{
    if (m_inTransaction) {
        (void)m_db.execute(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
    }
    restoreAfterRollback();
    Q_EMIT didRollback();
}

void ModelContext::restoreAfterRollback()
{
    using State = PersistentModel::State;
    std::vector<PersistentModel*> discarded = std::exchange(m_insertedInTransaction, {});
    discarded.insert(discarded.end(), m_toInsert.begin(), m_toInsert.end());
    for (PersistentModel* object : discarded) {
        auto& identity = m_identity[&object->entity()];
        if (identity.value(object->m_data->primaryKey) == object)
            identity.remove(object->m_data->primaryKey);
        forget(object);
    }

    QList<PersistentModel*> restored;
    for (auto it = m_snapshots.begin(); it != m_snapshots.end(); ++it) {
        PersistentModel* object = it.key();
        object->m_data = it->data;
        *object->m_data = it->copy;
        object->m_state = it->state;
        if (object->m_data->primaryKey != 0 && object->m_state != State::Discarded)
            m_identity[&object->entity()].insert(object->m_data->primaryKey, object);
        restored.append(object);
    }

    m_snapshots.clear();
    m_toInsert.clear();
    m_toUpdate.clear();
    m_relationsToWrite.clear();
    m_toDelete.clear();
    m_changedEntities.clear();

    // Lists read during the dropped transaction may show rows that are gone now.
    for (const auto& owned : m_owned) {
        if (owned->m_data->primaryKey == 0)
            continue;
        for (BackingData::Relation& relation : owned->m_data->relations) {
            relation.loaded = false;
            relation.objects.clear();
        }
    }
    for (PersistentModel* object : restored)
        object->notifyAll();
}
