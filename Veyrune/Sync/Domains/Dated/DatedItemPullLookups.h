#pragma once

#include "DatedItemPull.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QSet>

// How the parts of a dated items' pull find the rows they apply over.
namespace DatedItemLookups {

template <typename Row>
QList<QUuid> distinctIds(const QList<Row>& rows, QUuid Row::*column)
{
    QList<QUuid> ids;
    QSet<QUuid> seen;
    for (const Row& row : rows) {
        if (!seen.contains(row.*column)) {
            seen.insert(row.*column);
            ids.append(row.*column);
        }
    }
    return ids;
}

inline QList<QUuid> distinctIds(const QList<QUuid>& ids)
{
    QList<QUuid> distinct;
    QSet<QUuid> seen;
    for (const QUuid& id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            distinct.append(id);
        }
    }
    return distinct;
}

} // namespace DatedItemLookups

template <typename Kind>
template <typename Model>
std::optional<QHash<QUuid, Model*>> DatedItemPull<Kind>::localRowsOf(
    const QList<QUuid>& ids, const QString& what)
{
    if (ids.isEmpty())
        return QHash<QUuid, Model*> {};
    Result<QHash<QUuid, Model*>> found = StoreRows::lookUp<Model>(m_context.modelContext, ids);
    if (found)
        return std::move(found).value();
    Log::line(u"[Sync][ERROR]", {},
        QStringLiteral("Pull %1 %2: the local rows could not be read, so none is applied: %3")
            .arg(DatedItemNames<Kind>::word(), what, found.error().message));
    return std::nullopt;
}

template <typename Kind>
template <typename Row>
QList<QUuid> DatedItemPull<Kind>::idsUnderHeldItems(const QList<Row>& rows) const
{
    QList<QUuid> ids;
    for (const Row& row : rows) {
        if (held(row.itemId))
            ids.append(row.id);
    }
    return ids;
}
