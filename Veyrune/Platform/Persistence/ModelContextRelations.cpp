// Related objects read on demand: one object's relation, or one relation of
// every object of a kind in one read.
#include "ModelContext.h"
#include "ModelContextDetail.h"

#include "EntitySql.h"
#include "ModelContainer.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <sqlite3.h>

using ModelContextDetail::forEachRow;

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
