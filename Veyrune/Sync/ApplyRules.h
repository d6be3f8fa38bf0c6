#pragma once

#include "StoreRows.h"

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// How pulled rows of one kind land in the store. Every domain's apply follows
// the same pattern: find the local row by id, remove it when the server deleted
// it, create it when it is missing, and otherwise let the kind's rules decide
// whether and what the pulled row overwrites. A domain states its rules for
// each kind and leaves the matching to `applyTo`.
template <typename Model, typename Row>
struct ApplyRules
{
    // The local row for a pulled row that has none, made with the model's initialiser.
    std::function<std::unique_ptr<Model>(const Row&)> create;
    // Writes the pulled row into a local row; `created` is true for a new one.
    std::function<void(Model&, const Row&, bool created)> apply;
    // Whether an existing local row takes the pulled one at all; none: always.
    std::function<bool(const Model&, const Row&)> accepts;
    // The pulled row's deletion time, for kinds the server soft-deletes.
    std::function<std::optional<QDateTime>(const Row&)> deletedAt;

    // Applies `rows` in their order over `index`, which the caller built from
    // the store and gets back with the rows created and without the rows
    // removed, so that a second row of the same id meets the first one's result.
    void applyTo(ModelContext& store, QHash<QUuid, Model*>& index, const QList<Row>& rows) const
    {
        for (const Row& row : rows) {
            const auto found = index.find(row.id);
            if (deletedAt && deletedAt(row)) {
                if (found != index.end()) {
                    store.remove(*found);
                    index.erase(found);
                }
                continue;
            }
            if (found == index.end()) {
                Model* created = store.insert(create(row));
                index.insert(row.id, created);
                apply(*created, row, true);
                continue;
            }
            if (!accepts || accepts(**found, row))
                apply(**found, row, false);
        }
    }

    void applyTo(ModelContext& store, const QList<Row>& rows) const
    {
        QHash<QUuid, Model*> index = StoreRows::indexById(StoreRows::fetchAll<Model>(store));
        applyTo(store, index, rows);
    }
};
