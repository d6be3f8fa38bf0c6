#pragma once

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>
#include <QVariantList>

#include <algorithm>

// Reads of local rows the pushes, appliers and screens share.
namespace StoreRows {

// The rows that match, in the store's order; a failed fetch counts as none
// (the store logs its own failures).
template <typename Model>
QList<Model*> where(ModelContext& store, const Predicate& predicate)
{
    FetchDescriptor<Model> descriptor;
    descriptor.predicate = predicate;
    Result<QList<Model*>> fetched = store.fetch(descriptor);
    return fetched ? *fetched : QList<Model*> {};
}

// Every local row of a kind; a failed fetch counts as none.
template <typename Model>
QList<Model*> fetchAll(ModelContext& store)
{
    Result<QList<Model*>> fetched = store.fetch<Model>();
    return fetched ? *fetched : QList<Model*> {};
}

template <typename Model>
QHash<QUuid, Model*> indexById(const QList<Model*>& models)
{
    QHash<QUuid, Model*> index;
    index.reserve(models.size());
    for (Model* model : models)
        index.insert(model->localId(), model);
    return index;
}

// The local rows whose `column` holds one of `ids`. Ids go in chunks well
// below the store's limit on bound values. A read that fails is an error: a
// row it did not find is not missing from the store.
template <typename Model>
Result<QList<Model*>> whereIn(ModelContext& store, const QString& column, const QList<QUuid>& ids)
{
    constexpr qsizetype chunkSize = 10000;
    QList<Model*> rows;
    for (qsizetype start = 0; start < ids.size(); start += chunkSize) {
        QVariantList values;
        values.reserve(std::min(chunkSize, ids.size() - start));
        for (qsizetype i = start; i < std::min(ids.size(), start + chunkSize); ++i)
            values.append(QVariant::fromValue(ids[i]));
        FetchDescriptor<Model> descriptor;
        descriptor.predicate = Predicate::in(column, values);
        Result<QList<Model*>> found = store.fetch(descriptor);
        if (!found)
            return found.error();
        rows.append(*found);
    }
    return rows;
}

// The local rows among `ids`, by id: what an apply needs to match a few
// pulled rows without reading the whole table.
template <typename Model>
Result<QHash<QUuid, Model*>> lookUp(ModelContext& store, const QList<QUuid>& ids)
{
    QHash<QUuid, Model*> index;
    // A first sync asks an empty table for tens of thousands of ids.
    FetchDescriptor<Model> any;
    any.fetchLimit = 1;
    if (ids.size() > 100) {
        if (const Result<QList<Model*>> some = store.fetch(any); some && some->isEmpty())
            return index;
    }
    const Result<QList<Model*>> found = whereIn<Model>(store, QStringLiteral("localId"), ids);
    if (!found)
        return found.error();
    index.reserve(found->size());
    for (Model* model : *found)
        index.insert(model->localId(), model);
    return index;
}

// lookUp() where a failed read counts as no rows found.
template <typename Model>
QHash<QUuid, Model*> byIds(ModelContext& store, const QList<QUuid>& ids)
{
    Result<QHash<QUuid, Model*>> found = lookUp<Model>(store, ids);
    return found ? std::move(found).value() : QHash<QUuid, Model*> {};
}

// The rows of a kind deleted on this device whose deletion the server has
// not accepted yet (their tombstones in the change log), by id, with the
// time of each removal. A log that cannot be read counts as none.
template <typename Model>
QHash<QUuid, QDateTime> deletedHere(ModelContext& store)
{
    QHash<QUuid, QDateTime> removals;
    const Result<QList<ChangeRecord>> records = store.recordedChanges(Model::entityDescription());
    for (const ChangeRecord& record : records ? *records : QList<ChangeRecord> {}) {
        if (record.deleted && record.key.typeId() == QMetaType::QUuid)
            removals.insert(record.key.toUuid(), record.removedAt);
    }
    return removals;
}

// deletedHere() for a link kind, whose rows are known by their compound key.
template <typename Link>
QHash<QString, QDateTime> linksDeletedHere(ModelContext& store)
{
    QHash<QString, QDateTime> removals;
    const Result<QList<ChangeRecord>> records = store.recordedChanges(Link::entityDescription());
    for (const ChangeRecord& record : records ? *records : QList<ChangeRecord> {}) {
        if (record.deleted && record.key.typeId() == QMetaType::QString)
            removals.insert(record.key.toString(), record.removedAt);
    }
    return removals;
}

// The local rows of a kind among ids asked for one batch after another, each
// id looked up once: which rows of a child table have their parent here.
template <typename Model>
class Lookup
{
public:
    explicit Lookup(ModelContext& store)
        : m_store(store)
    { }

    const QHash<QUuid, Model*>& among(const QList<QUuid>& ids)
    {
        QList<QUuid> unknown;
        for (const QUuid& id : ids) {
            if (!m_looked.contains(id)) {
                m_looked.insert(id);
                unknown.append(id);
            }
        }
        if (!unknown.isEmpty())
            m_found.insert(byIds<Model>(m_store, unknown));
        return m_found;
    }
    // The rows found so far.
    const QHash<QUuid, Model*>& found() const { return m_found; }

private:
    ModelContext& m_store;
    QHash<QUuid, Model*> m_found;
    QSet<QUuid> m_looked;
};

template <typename Row>
QList<QUuid> idsOf(const QList<Row>& rows)
{
    QList<QUuid> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows)
        ids.append(row.id);
    return ids;
}

} // namespace StoreRows
