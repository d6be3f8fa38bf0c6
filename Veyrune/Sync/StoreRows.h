#pragma once

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QHash>
#include <QList>
#include <QUuid>

// Whole-table reads the pushes and appliers share.
namespace StoreRows {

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

} // namespace StoreRows
