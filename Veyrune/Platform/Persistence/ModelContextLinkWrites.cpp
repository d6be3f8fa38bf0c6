// The relations a flush writes: a to-one link in its owner's column, a
// to-many list cleared and its link rows added, a table's rows in batches.
#include "ModelContextFlushJournal.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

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
