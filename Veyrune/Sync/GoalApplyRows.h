#pragma once

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// How pulled rows of one kind land in the store. Every kind of the goal apply
// follows the same pattern: find the local row by id, remove it when the server
// deleted it, create it when it is missing, and otherwise let the kind's rules
// decide whether and what the pulled row overwrites.
template <typename Model, typename Row>
struct RowApplyRules
{
    // The local row for a pulled row that has none, made with the model's initialiser.
    std::function<std::unique_ptr<Model>(const Row&)> create;
    // Writes the pulled row into a local row; `created` is true for a new one.
    std::function<void(Model&, const Row&, bool created)> apply;
    // Whether an existing local row takes the pulled one at all; none: always.
    std::function<bool(const Model&, const Row&)> accepts;
    // The pulled row's deletion time, for kinds the server soft-deletes.
    std::function<std::optional<QDateTime>(const Row&)> deletedAt;
};

namespace GoalApplyRows {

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

// Applies `rows` in their order over `index`, which the caller built from the
// store and gets back with the rows created and without the rows removed, so
// that a second row of the same id meets the first one's result.
template <typename Model, typename Row>
void apply(ModelContext& store, QHash<QUuid, Model*>& index, const QList<Row>& rows,
    const RowApplyRules<Model, Row>& rules)
{
    for (const Row& row : rows) {
        const auto found = index.find(row.id);
        if (rules.deletedAt && rules.deletedAt(row)) {
            if (found != index.end()) {
                store.remove(*found);
                index.erase(found);
            }
            continue;
        }
        if (found == index.end()) {
            Model* created = store.insert(rules.create(row));
            index.insert(row.id, created);
            rules.apply(*created, row, true);
            continue;
        }
        if (!rules.accepts || rules.accepts(**found, row))
            rules.apply(**found, row, false);
    }
}

template <typename Model, typename Row>
void apply(ModelContext& store, const QList<Row>& rows, const RowApplyRules<Model, Row>& rules)
{
    QHash<QUuid, Model*> index = indexById(fetchAll<Model>(store));
    apply(store, index, rows, rules);
}

} // namespace GoalApplyRows
