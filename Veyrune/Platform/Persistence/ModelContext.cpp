#include "ModelContext.h"

#include "BackgroundSave.h"
#include "ChangeVersions.h"

#include "EntitySql.h"
#include "ModelContainer.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoreApplication>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>

namespace {

template <typename Container>
void eraseValue(Container& container, PersistentModel* value)
{
    container.erase(std::remove(container.begin(), container.end(), value), container.end());
}

// Hands every row of `statement` to `take`, and leaves the statement reset however it ends.
template <typename Take>
Result<void> forEachRow(SqliteDatabase& db, sqlite3_stmt* statement, const QString& context, Take&& take)
{
    for (;;) {
        auto row = db.step(statement, context);
        if (!row) {
            sqlite3_reset(statement);
            return row.error();
        }
        if (!*row)
            break;
        take();
    }
    sqlite3_reset(statement);
    return {};
}

} // namespace

const EntitySql& ModelContext::sqlFor(const EntityDescription& entity)
{
    if (auto found = m_sql.constFind(&entity); found != m_sql.cend())
        return **found;
    return **m_sql.insert(
        &entity, std::make_shared<const EntitySql>(EntitySql::of(entity, m_db.variableLimit())));
}

Result<sqlite3_stmt*> ModelContext::statement(const QString& entitySql)
{
    if (sqlite3_stmt* cached = m_statements.value(&entitySql)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    auto prepared = m_db.prepare(entitySql);
    if (prepared)
        m_statements.insert(&entitySql, *prepared);
    return prepared;
}

ModelContext::ModelContext(ModelContainer& container, SqliteDatabase& db)
    : m_container(container)
    , m_db(db)
    , m_reader(db, *this)
{
    if (QCoreApplication::instance()) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            if (m_autosave && hasChanges())
                saveInBackground(*this, u"[ModelContext]", QStringLiteral("The changes left at quit"));
        });
    }
}

ModelContext::~ModelContext()
{
    if (m_inTransaction)
        (void)m_db.executeKept(QStringLiteral("ROLLBACK"));
}

void ModelContext::insertObject(std::unique_ptr<PersistentModel> object)
{
    PersistentModel* raw = object.get();
    Q_ASSERT_X(raw->m_context == nullptr, "ModelContext::insert", "object already belongs to a context");
    m_owned.push_back(std::move(object));
    raw->m_context = this;
    raw->m_state = PersistentModel::State::Inserted;
    m_toInsert.push_back(raw);
    m_writes.note(raw);
    m_changeLog.noteWrite(raw);
    const EntityDescription& entity = raw->entity();
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (entity.property(i).isRelationship()
            && !raw->m_data->relations[entity.relationSlot(i)].objects.empty())
            relationChanged(raw, i);
    }
    m_changedEntities.insert(raw->entity().name());
    scheduleAutosave();
}

void ModelContext::remove(PersistentModel* given)
{
    removeAt(given, Clock::now());
}

// A cascade takes its parent's removal time, so that the server hears of the
// removal of an item and its children as one.
void ModelContext::removeAt(PersistentModel* given, const QDateTime& removedAt)
{
    using State = PersistentModel::State;
    if (!given || given->m_context != this)
        return;
    PersistentModel* object = &given->row();
    if (object->m_state == State::Deleted || object->m_state == State::Discarded)
        return;
    // Once its row is deleted, a partial object could read nothing more.
    object->readAllForWrite();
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
                removeAt(child, removedAt);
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
    replaceInUnownedLists(object, nullptr);

    m_toUpdate.remove(object);
    m_changedColumns.remove(object);
    m_relationsToWrite.remove(object);
    m_changedRelations.remove(object);
    m_writes.note(object);
    m_changeLog.noteRemoval(object, object->m_data->primaryKey != 0, removedAt);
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

void ModelContext::replaceInUnownedLists(PersistentModel* object, PersistentModel* replacement)
{
    using State = PersistentModel::State;
    const EntityDescription& entity = object->entity();
    for (const Schema::Reference& reference : m_container.schema().referencesTo(entity)) {
        auto replaceIn = [&](PersistentModel* owner) {
            if (owner->m_state == State::Deleted || owner->m_state == State::Discarded)
                return;
            const BackingData::Relation& slot
                = owner->m_data->relations[reference.owner->relationSlot(reference.propertyIndex)];
            if (!slot.loaded
                || std::find(slot.objects.begin(), slot.objects.end(), object) == slot.objects.end())
                return;
            std::vector<PersistentModel*> objects = slot.objects;
            const bool present
                = replacement && std::find(objects.begin(), objects.end(), replacement) != objects.end();
            if (replacement && !present)
                std::replace(objects.begin(), objects.end(), object, replacement);
            else
                eraseValue(objects, object);
            owner->storeRelation(reference.propertyIndex, std::move(objects));
        };
        for (PersistentModel* owner : m_identity.value(reference.owner))
            replaceIn(owner);
        for (PersistentModel* owner : m_toInsert) {
            if (&owner->entity() == reference.owner)
                replaceIn(owner);
        }
    }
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
    return hasPendingWrites() || !m_snapshots.isEmpty() || m_inTransaction;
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

void ModelContext::objectWillChange(PersistentModel* object, bool rowChanges, int index)
{
    using State = PersistentModel::State;
    m_writes.note(object);
    if (rowChanges && (object->m_state == State::Persisted || object->m_state == State::Inserted))
        m_changeLog.noteWrite(object);
    const bool stored = object->m_state == State::Persisted
        || (object->m_state == State::Inserted && object->m_data->primaryKey != 0);
    if (!stored)
        return;
    // The snapshot (Persisted) or the open transaction (Inserted) keeps
    // hasChanges() true even when the row itself needs no UPDATE.
    takeSnapshot(object);
    if (rowChanges) {
        // A row already pending without its columns known stays a whole-row update.
        const bool known = !m_toUpdate.contains(object) || m_changedColumns.contains(object);
        m_toUpdate.insert(object);
        if (known && index >= 0) {
            QList<int>& columns = m_changedColumns[object];
            if (!columns.contains(index))
                columns.append(index);
        } else {
            m_changedColumns.remove(object);
        }
    }
    m_changedEntities.insert(object->entity().name());
    scheduleAutosave();
}

void ModelContext::relationChanged(PersistentModel* object, int propertyIndex)
{
    using State = PersistentModel::State;
    if (object->m_state != State::Persisted && object->m_state != State::Inserted)
        return;
    m_relationsToWrite.insert(object);
    const int slot = object->entity().relationSlot(propertyIndex);
    m_changedRelations[object] |= slot < 64 ? quint64(1) << slot : ~quint64(0);
}

void ModelContext::takeSnapshot(PersistentModel* object)
{
    // Only a saved object has a last saved state to go back to; a rollback
    // discards anything inserted since, whether or not a fetch flushed it.
    if (object->m_state == PersistentModel::State::Persisted && !m_snapshots.contains(object))
        m_snapshots.insert(object, Snapshot { object->m_data, *object->m_data, object->m_state });
}

Result<const ModelContext::ColumnSubset*> ModelContext::columnSubset(
    const EntityDescription& entity, const QStringList& properties)
{
    const auto key = std::pair { &entity, properties };
    if (auto found = m_subsets.constFind(key); found != m_subsets.cend())
        return found->get();
    // The unique value is always read: the change log and merges look at it.
    std::vector<bool> read(std::size_t(entity.propertyCount()), false);
    read[std::size_t(entity.uniqueIndex())] = true;
    for (const QString& name : properties) {
        const int index = entity.indexOf(name);
        if (index < 0 || entity.property(index).isRelationship())
            return Error { QStringLiteral("%1 has no attribute \"%2\" to fetch").arg(entity.name(), name) };
        read[std::size_t(index)] = true;
    }
    auto subset = std::make_shared<ColumnSubset>();
    QStringList columns { QStringLiteral("_pk") };
    auto unread = std::make_shared<std::vector<bool>>(read.size(), false);
    for (int index : std::as_const(sqlFor(entity).columnIndexes)) {
        if (read[std::size_t(index)]) {
            columns.append(SqliteDatabase::quoted(entity.property(index).name));
            subset->columnIndexes.append(index);
        } else {
            (*unread)[std::size_t(index)] = true;
        }
    }
    subset->selectColumns = columns.join(u',');
    subset->unread = std::move(unread);
    return m_subsets.insert(key, std::move(subset))->get();
}

Result<std::vector<PersistentModel*>> ModelContext::fetchObjects(const EntityDescription& entity,
    const Predicate& predicate, const QList<SortDescriptor>& sortBy, std::optional<int> limit, int offset,
    const QStringList& properties)
{
    const ColumnSubset* subset = nullptr;
    if (!properties.isEmpty()) {
        auto made = columnSubset(entity, properties);
        if (!made)
            return made.error();
        subset = *made;
    }

    if (auto flushed = flush(); !flushed)
        return flushed.error();

    QList<Predicate::Bound> values;
    auto where = predicate.toSql(entity, values);
    if (!where)
        return where.error();

    const auto order = StoreReader::orderClause(entity, sortBy);
    if (!order)
        return order.error();

    const EntitySql& sql = sqlFor(entity);
    auto statement
        = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT %5 OFFSET %6")
                           .arg(subset ? subset->selectColumns : sql.selectColumns, sql.table, *where, *order,
                               QString::number(limit.value_or(-1)), QString::number(offset)));
    if (!statement)
        return statement.error();
    if (auto bound = StoreReader::bindQuery(m_db, *statement, entity, values); !bound)
        return bound.error();

    std::vector<PersistentModel*> result;
    const QString context = QStringLiteral("fetch of ") + entity.name();
    for (;;) {
        auto row = m_db.step(*statement, context);
        if (!row)
            return row.error();
        if (!*row)
            break;
        result.push_back(objectForRow(entity, *statement, subset));
    }
    sqlite3_reset(*statement);
    return result;
}

PersistentModel* ModelContext::objectForRow(
    const EntityDescription& entity, sqlite3_stmt* statement, const ColumnSubset* subset)
{
    const qint64 primaryKey = sqlite3_column_int64(statement, 0);
    QHash<qint64, PersistentModel*>& identity = m_identity[&entity];
    if (PersistentModel* existing = identity.value(primaryKey)) {
        // A whole row read anyway completes what a partial fetch left out.
        if (!subset && existing->m_data->unread)
            readValues(existing, statement);
        return existing;
    }

    std::unique_ptr<PersistentModel> object = entity.makeStoreInstance();
    PersistentModel* raw = object.get();
    raw->m_context = this;
    raw->m_state = PersistentModel::State::Persisted;
    raw->m_data->primaryKey = primaryKey;
    const QList<int>& columnIndexes = subset ? subset->columnIndexes : sqlFor(entity).columnIndexes;
    int held = 0;
    for (int c = 0; c < columnIndexes.size(); ++c)
        held += sqlite3_column_type(statement, c + 1) != SQLITE_NULL;
    RowValues& values = raw->m_data->values;
    values.reserve(held);
    for (int c = 0; c < columnIndexes.size(); ++c) {
        const int index = columnIndexes[c];
        values.assign(index, StoredValue::read(statement, c + 1, entity.property(index).type));
    }
    if (subset)
        raw->m_data->unread = subset->unread;
    identity.insert(primaryKey, raw);
    // A row whose relationships are all to-one has no list to read ahead.
    if (raw->m_data->relations.size() > std::size_t(sqlFor(entity).toOne.size()))
        m_relationsUnread[&entity].insert(primaryKey);
    m_owned.push_back(std::move(object));
    return raw;
}

void ModelContext::readValues(PersistentModel* object, sqlite3_stmt* statement)
{
    const EntityDescription& entity = object->entity();
    const std::vector<bool>& unread = *object->m_data->unread;
    const QList<int>& columnIndexes = sqlFor(entity).columnIndexes;
    RowValues& values = object->m_data->values;
    for (int c = 0; c < columnIndexes.size(); ++c) {
        const int index = columnIndexes[c];
        if (unread[std::size_t(index)])
            values.assign(index, StoredValue::read(statement, c + 1, entity.property(index).type));
    }
    object->m_data->unread.reset();
}

void ModelContext::readUnread(PersistentModel* object, int index)
{
    // A row that left the store has nothing more to give.
    if (object->m_data->primaryKey == 0) {
        object->m_data->unread.reset();
        return;
    }
    // What a flush writes comes from objects read whole, so the store's
    // values of a partial row are its own, flushed or not.
    const EntityDescription& entity = object->entity();
    // Many in one pass of the event loop are a walk over the list; reads spread over many passes are a
    // list shown a screen at a time, and reading all of it would keep every row of the kind whole for
    // the few seen. So the rows read one by one are counted per pass.
    if (m_unreadReads.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_unreadReads.clear();
                m_columnReads.clear();
            },
            Qt::QueuedConnection);
    const bool walk = ++m_unreadReads[&entity] > SingleUnreadReads;
    if (walk && index >= 0 && ++m_columnReads[&entity] <= ColumnReadsPerWalk) {
        // One that cannot be read stays partial, so that its next use tries again.
        if (const Result<void> read = readUnreadColumnOfAll(entity, index); !read)
            Log::line(u"[ModelContext]", Log::Marker::Failed, read.error().message);
        return;
    }
    const Result<void> read = walk ? readUnreadOfAll(entity) : readUnreadRow(object);
    // One that cannot be read stays partial, so that its next use tries again.
    if (!read)
        return Log::line(u"[ModelContext]", Log::Marker::Failed, read.error().message);
    // A row deleted meanwhile has only the values already read.
    object->m_data->unread.reset();
}

Result<void> ModelContext::readUnreadRow(PersistentModel* object)
{
    const EntityDescription& entity = object->entity();
    auto statement = this->statement(sqlFor(entity).selectByKey);
    if (!statement)
        return statement.error();
    sqlite3_bind_int64(*statement, 1, object->m_data->primaryKey);
    return forEachRow(m_db, *statement, QStringLiteral("read of ") + entity.name(),
        [&] { readValues(object, *statement); });
}

Result<void> ModelContext::readUnreadOfAll(const EntityDescription& entity)
{
    m_unreadReads.remove(&entity);
    const EntitySql& sql = sqlFor(entity);
    auto statement = m_db.prepare(QStringLiteral("SELECT %1 FROM %2").arg(sql.selectColumns, sql.table));
    if (!statement)
        return statement.error();
    const QHash<qint64, PersistentModel*>& identity = m_identity[&entity];
    return forEachRow(m_db, *statement, QStringLiteral("read of ") + entity.name(), [&] {
        PersistentModel* object = identity.value(sqlite3_column_int64(*statement, 0));
        if (object && object->m_data->unread)
            readValues(object, *statement);
    });
}

Result<void> ModelContext::readUnreadColumnOfAll(const EntityDescription& entity, int index)
{
    const EntitySql& sql = sqlFor(entity);
    auto statement = m_db.prepare(QStringLiteral("SELECT _pk, %1 FROM %2")
                                      .arg(SqliteDatabase::quoted(entity.property(index).name), sql.table));
    if (!statement)
        return statement.error();
    const ValueType type = entity.property(index).type;
    const QHash<qint64, PersistentModel*>& identity = m_identity[&entity];
    // The objects of one partial fetch share what they have not read; after this read they
    // share what is left of it (none: nothing).
    struct Left
    {
        std::shared_ptr<const std::vector<bool>> before;
        std::shared_ptr<const std::vector<bool>> after;
    };
    QHash<const std::vector<bool>*, Left> left;
    const Result<void> read = forEachRow(m_db, *statement, QStringLiteral("read of ") + entity.name(), [&] {
        PersistentModel* object = identity.value(sqlite3_column_int64(*statement, 0));
        if (!object || !object->m_data->unread || !(*object->m_data->unread)[std::size_t(index)])
            return;
        object->m_data->values.assign(index, StoredValue::read(*statement, 1, type));
        auto found = left.find(object->m_data->unread.get());
        if (found == left.end()) {
            std::vector<bool> unread = *object->m_data->unread;
            unread[std::size_t(index)] = false;
            const bool more = std::find(unread.begin(), unread.end(), true) != unread.end();
            found = left.insert(object->m_data->unread.get(),
                Left { object->m_data->unread,
                    more ? std::make_shared<const std::vector<bool>>(std::move(unread)) : nullptr });
        }
        object->m_data->unread = found->after;
    });
    if (!read)
        return read;
    // A row deleted meanwhile has only the values already read.
    for (PersistentModel* object : identity)
        if (object->m_data->unread && (*object->m_data->unread)[std::size_t(index)])
            object->m_data->unread.reset();
    return {};
}

Result<PersistentModel*> ModelContext::objectForKey(const EntityDescription& entity, qint64 primaryKey)
{
    if (PersistentModel* existing = m_identity.value(&entity).value(primaryKey))
        return existing;
    auto statement = this->statement(sqlFor(entity).selectByKey);
    if (!statement)
        return statement.error();
    sqlite3_bind_int64(*statement, 1, primaryKey);
    auto row = m_db.step(*statement, QStringLiteral("read of ") + entity.name());
    if (!row)
        return row.error();
    PersistentModel* object = *row ? objectForRow(entity, *statement) : nullptr;
    sqlite3_reset(*statement);
    return object;
}

Result<void> ModelContext::readLinkedObjects(
    const EntityDescription& target, const QString& linkTable, const std::vector<qint64>& owners)
{
    const EntitySql& sql = sqlFor(target);
    QStringList marks(qsizetype(owners.size()), QStringLiteral("?"));
    auto statement = m_db.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE _pk IN (SELECT target FROM %3 WHERE owner IN (%4))")
            .arg(sql.selectColumns, sql.table, linkTable, marks.join(u',')));
    if (!statement)
        return statement.error();
    for (std::size_t i = 0; i < owners.size(); ++i)
        sqlite3_bind_int64(*statement, int(i) + 1, owners[i]);
    return forEachRow(m_db, *statement, QStringLiteral("read of ") + target.name(),
        [&] { objectForRow(target, *statement); });
}

Result<bool> ModelContext::loadRelationOfAll(const EntityDescription& entity, int propertyIndex)
{
    const int relationSlot = entity.relationSlot(propertyIndex);
    const QHash<qint64, PersistentModel*>& identity = m_identity[&entity];
    std::vector<std::size_t> listSlots;
    for (int index = 0; index < entity.propertyCount(); ++index)
        if (entity.property(index).type == ValueType::ToMany)
            listSlots.push_back(std::size_t(entity.relationSlot(index)));
    QSet<qint64>& unread = m_relationsUnread[&entity];
    std::vector<PersistentModel*> waiting;
    for (auto key = unread.begin(); key != unread.end();) {
        PersistentModel* owner = identity.value(*key);
        // Gone from the context, or every list read: nothing more to read ahead for it.
        if (!owner || std::all_of(listSlots.cbegin(), listSlots.cend(), [owner](std::size_t slot) {
                return owner->m_data->relations[slot].loaded;
            })) {
            key = unread.erase(key);
            continue;
        }
        if (!owner->m_data->relations[std::size_t(relationSlot)].loaded)
            waiting.push_back(owner);
        ++key;
    }
    if (qsizetype(waiting.size()) < ReadAheadOwners)
        return false;

    const QString linkTable = SqliteDatabase::quoted(ModelContainer::linkTableName(entity, propertyIndex));
    const EntityDescription& target = entity.target(propertyIndex);
    const QHash<qint64, PersistentModel*>& targets = m_identity[&target];
    for (std::size_t first = 0; first < waiting.size(); first += std::size_t(OwnersPerRead)) {
        const std::size_t end = std::min(waiting.size(), first + std::size_t(OwnersPerRead));
        std::vector<qint64> owners;
        owners.reserve(end - first);
        for (std::size_t i = first; i < end; ++i)
            owners.push_back(waiting[i]->m_data->primaryKey);
        if (auto read = readLinkedObjects(target, linkTable, owners); !read)
            return read.error();
        QStringList marks(qsizetype(owners.size()), QStringLiteral("?"));
        auto statement = m_db.prepare(
            QStringLiteral("SELECT owner, target FROM %1 WHERE owner IN (%2) ORDER BY owner, position")
                .arg(linkTable, marks.join(u',')));
        if (!statement)
            return statement.error();
        for (std::size_t i = 0; i < owners.size(); ++i)
            sqlite3_bind_int64(*statement, int(i) + 1, owners[i]);
        QHash<qint64, std::vector<PersistentModel*>> listed;
        const auto read = forEachRow(m_db, *statement,
            QStringLiteral("read of %1.%2").arg(entity.name(), entity.property(propertyIndex).name), [&] {
                PersistentModel* related = targets.value(sqlite3_column_int64(*statement, 1));
                if (related && !related->isDeleted())
                    listed[sqlite3_column_int64(*statement, 0)].push_back(related);
            });
        if (!read)
            return read.error();
        for (std::size_t i = first; i < end; ++i) {
            BackingData::Relation& slot = waiting[i]->m_data->relations[std::size_t(relationSlot)];
            if (!slot.loaded)
                slot = BackingData::Relation { true, listed.take(waiting[i]->m_data->primaryKey) };
        }
    }
    return true;
}

void ModelContext::loadRelation(PersistentModel* object, int propertyIndex)
{
    const EntityDescription& entity = object->entity();
    const bool toOne = entity.property(propertyIndex).type == ValueType::ToOne;
    if (!toOne && object->m_data->primaryKey != 0) {
        // A list asked for one object is mostly asked for each of its kind in
        // turn (a list's cards, the calendar's items): one read for all of them
        // instead of a query per object.
        auto all = loadRelationOfAll(entity, propertyIndex);
        if (!all)
            Log::line(u"[ModelContext]", Log::Marker::Failed, all.error().message);
        else if (*all && object->m_data->relations[entity.relationSlot(propertyIndex)].loaded)
            return;
    }
    BackingData::Relation& slot = object->m_data->relations[entity.relationSlot(propertyIndex)];
    slot.objects.clear();
    slot.loaded = true;
    const qint64 primaryKey = object->m_data->primaryKey;
    if (primaryKey == 0)
        return;

    const QString linkTable = SqliteDatabase::quoted(ModelContainer::linkTableName(entity, propertyIndex));
    const QString sql = toOne
        ? QStringLiteral("SELECT %1 FROM %2 WHERE _pk = ?")
              .arg(SqliteDatabase::quoted(entity.property(propertyIndex).name), sqlFor(entity).table)
        : QStringLiteral("SELECT target FROM %1 WHERE owner = ? ORDER BY position").arg(linkTable);
    // A list that cannot be read stays unread, so that the next use tries again
    // instead of taking an empty list for the stored one.
    auto failed = [&](const Error& error) {
        object->m_data->relations[entity.relationSlot(propertyIndex)].loaded = false;
        Log::line(u"[ModelContext]", Log::Marker::Failed, error.message);
    };
    auto statement = m_db.prepare(sql);
    if (!statement)
        return failed(statement.error());
    sqlite3_bind_int64(*statement, 1, primaryKey);
    std::vector<qint64> keys;
    const QString context
        = QStringLiteral("read of %1.%2").arg(entity.name(), entity.property(propertyIndex).name);
    for (;;) {
        auto row = m_db.step(*statement, context);
        if (!row)
            return failed(row.error());
        if (!*row)
            break;
        if (sqlite3_column_type(*statement, 0) != SQLITE_NULL)
            keys.push_back(sqlite3_column_int64(*statement, 0));
    }
    sqlite3_reset(*statement);

    const EntityDescription& target = entity.target(propertyIndex);
    // Each read by key is a read transaction of its own: a list of hundreds
    // (a goal's steps) took as many, so its rows come in one query first.
    if (!toOne && keys.size() > 1)
        if (auto read = readLinkedObjects(target, linkTable, { primaryKey }); !read)
            return failed(read.error());
    std::vector<PersistentModel*> objects;
    for (qint64 key : keys) {
        auto related = objectForKey(target, key);
        if (!related)
            return failed(related.error());
        if (*related && !(*related)->isDeleted())
            objects.push_back(*related);
    }
    // Resolving may have loaded more rows, but this slot is still ours to fill.
    object->m_data->relations[entity.relationSlot(propertyIndex)]
        = BackingData::Relation { true, std::move(objects) };
}

Result<void> ModelContext::save()
{
    using State = PersistentModel::State;
    if (!hasChanges())
        return {};
    // A save that opens the transaction ends it before it returns, so it posts
    // no release for the end of the turn: a timer and a wake-up of the event
    // loop on every save.
    const bool endsItsOwnTransaction = !m_inTransaction && !m_releaseScheduled;
    m_releaseScheduled = m_releaseScheduled || endsItsOwnTransaction;
    const Result<void> flushed = flush();
    if (endsItsOwnTransaction)
        m_releaseScheduled = false;
    if (!flushed) {
        rollback();
        return flushed.error().within(QStringLiteral("Could not save"));
    }
    if (m_inTransaction) {
        // Counts taken since the last save are kept with it, at no commit of their own; a
        // count that cannot be kept is taken again next time, so the save does not fail for it.
        (void)m_reader.keepCountsInTransaction();
        if (auto committed = m_db.executeKept(QStringLiteral("COMMIT")); !committed) {
            rollback();
            return committed.error().within(QStringLiteral("Could not save"));
        }
        m_inTransaction = false;
    }
    for (PersistentModel* object : std::exchange(m_flushedInserts, {})) {
        if (object->m_state == State::Inserted)
            object->m_state = State::Persisted;
    }
    for (PersistentModel* object : std::exchange(m_flushedDeletes, {}))
        forget(object);
    m_flushedUpdates.clear();
    m_flushedRelations.clear();
    m_changedRelations.clear();
    m_linksSinceInsert.clear();
    m_merged.clear();
    m_snapshots.clear();
    m_changeLog.saved();
    m_values.saved();
    const QSet<QString> changed = std::exchange(m_changedEntities, {});
    Q_EMIT didSave(changed);
    return {};
}

void ModelContext::forget(PersistentModel* object)
{
    object->m_state = PersistentModel::State::Discarded;
    object->m_mergedInto = nullptr;
    object->m_data = std::make_shared<BackingData>(*object->m_data);
    object->m_data->primaryKey = 0;
}

void ModelContext::rollback()
{
    if (m_inTransaction) {
        ChangeVersions::rollBackKeepingReads(m_db);
        m_inTransaction = false;
    }
    restoreAfterRollback();
    Q_EMIT didRollback();
}

void ModelContext::restoreAfterRollback()
{
    using State = PersistentModel::State;
    // Everything inserted since the last save goes, flushed or not, and so do
    // the new objects that were merged into stored rows.
    std::vector<PersistentModel*> discarded = std::exchange(m_flushedInserts, {});
    discarded.insert(discarded.end(), m_toInsert.begin(), m_toInsert.end());
    discarded.insert(discarded.end(), m_merged.begin(), m_merged.end());
    for (PersistentModel* object : discarded) {
        auto& identity = m_identity[&object->entity()];
        if (object->m_mergedInto == nullptr && identity.value(object->m_data->primaryKey) == object)
            identity.remove(object->m_data->primaryKey);
        forget(object);
    }

    QList<PersistentModel*> restored;
    for (auto it = m_snapshots.begin(); it != m_snapshots.end(); ++it) {
        PersistentModel* object = it.key();
        object->m_data = it->data;
        *object->m_data = it->copy;
        object->m_state = it->state;
        m_identity[&object->entity()].insert(object->m_data->primaryKey, object);
        restored.append(object);
    }

    m_writes.forgetAll();
    m_snapshots.clear();
    m_merged.clear();
    m_toInsert.clear();
    m_toUpdate.clear();
    m_changedColumns.clear();
    m_relationsToWrite.clear();
    m_changedRelations.clear();
    m_linksSinceInsert.clear();
    m_toDelete.clear();
    m_flushedUpdates.clear();
    m_flushedRelations.clear();
    m_flushedDeletes.clear();
    m_changedEntities.clear();
    m_changeLog.discardPending();
    m_values.discardPending();

    // Lists read during the dropped transaction may show rows that are gone now.
    for (const auto& owned : m_owned) {
        if (owned->m_data->primaryKey == 0 || owned->m_state == State::Discarded)
            continue;
        for (BackingData::Relation& relation : owned->m_data->relations) {
            relation.loaded = false;
            relation.objects.clear();
        }
    }
    for (PersistentModel* object : restored)
        object->notifyAll();
}
