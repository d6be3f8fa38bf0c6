#pragma once

#include "Veyrune/Platform/Persistence/ChangeRecord.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QHash>
#include <QList>
#include <QVariantList>

#include <algorithm>
#include <optional>

// What a push sends of one model: the rows changed on this device since the
// server last accepted them (the store's change log) and the rows deleted here
// that the server still holds. Rows a pull wrote are in neither. Every
// domain's push reads its tables through this.
//
// Every local write is in the log, so rows flagged pending are looked for
// only once a session (`sweepPending`): a store written before the log
// existed may hold some. A sweep reads the whole table; the log does not.
template <typename Model>
struct LocalChanges
{
    // Live rows to upload, in the store's order.
    QList<Model*> rows;
    // Their change records; a row found by the sweep alone has none.
    QHash<const Model*, ChangeRecord> records;
    // Rows deleted here, by their unique value, still to be deleted there.
    QList<ChangeRecord> deletions;

    std::optional<ChangeRecord> recordOf(const Model* row) const
    {
        const auto found = records.constFind(row);
        return found == records.cend() ? std::nullopt : std::optional<ChangeRecord>(*found);
    }

    // A failed read counts as no changes: nothing is sent, nothing is lost.
    static LocalChanges read(ModelContext& store, bool sweepPending)
    {
        LocalChanges changes;
        const EntityDescription& entity = Model::entityDescription();
        const Result<QList<ChangeRecord>> recorded = store.recordedChanges(entity);
        QHash<QByteArray, ChangeRecord> byKey;
        QVariantList keys;
        for (const ChangeRecord& record : recorded ? *recorded : QList<ChangeRecord> {}) {
            if (record.deleted)
                changes.deletions.append(record);
            else {
                byKey.insert(lookupKey(record.key), record);
                keys.append(record.key);
            }
        }
        const bool sweep = sweepPending && entity.indexOf(u"pending") >= 0;
        if (keys.isEmpty() && !sweep)
            return changes;
        // A log that names most of the table is met by reading the table once
        // rather than by looking each of its keys up.
        const Result<int> stored = store.fetchCount(FetchDescriptor<Model> {});
        const bool wholeTable = stored && keys.size() * 2 >= *stored;
        FetchDescriptor<Model> descriptor;
        if (!wholeTable) {
            descriptor.predicate = keys.isEmpty() ? Predicate::in(keyName(), {}) : inChunks(keys);
            if (sweep)
                descriptor.predicate
                    = descriptor.predicate || Predicate::equal(QStringLiteral("pending"), true);
        }
        const Result<QList<Model*>> fetched = store.fetch(descriptor);
        if (!fetched)
            return {};
        const QString key = keyName();
        for (Model* row : *fetched) {
            const auto record = byKey.constFind(lookupKey(row->valueForKey(key)));
            if (record != byKey.cend())
                changes.records.insert(row, *record);
            else if (wholeTable && !(sweep && row->valueForKey(QStringLiteral("pending")).toBool()))
                continue;
            changes.rows.append(row);
        }
        return changes;
    }

private:
    // A key as the lookup compares it: an id by its bytes, anything else by its text.
    static QByteArray lookupKey(const QVariant& key)
    {
        return key.typeId() == QMetaType::QUuid ? key.toUuid().toRfc4122() : key.toString().toUtf8();
    }

    static QString keyName()
    {
        const EntityDescription& entity = Model::entityDescription();
        return entity.property(entity.uniqueIndex()).name;
    }

    // One "in" test per chunk, below the store's limit on bound values.
    static Predicate inChunks(const QList<QVariant>& keys)
    {
        constexpr qsizetype chunkSize = 10000;
        std::optional<Predicate> any;
        for (qsizetype start = 0; start < keys.size(); start += chunkSize) {
            const Predicate chunk = Predicate::in(keyName(), keys.mid(start, chunkSize));
            any = any ? (*any || chunk) : chunk;
        }
        return *any;
    }
};
