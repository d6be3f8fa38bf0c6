// Rows read into objects: whole rows, the columns a view needs of rows read
// in part, and the walk that reads one column of every partly read row.
#include "ModelContext.h"
#include "ModelContextDetail.h"

#include "EntitySql.h"
#include "ModelContainer.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <sqlite3.h>

using ModelContextDetail::forEachRow;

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
