#pragma once

#include "Veyrune/Platform/Persistence/ModelContext.h"

// The rows of T that match, in the store's order. A screen shows what it can
// read: a failed fetch reads as no rows (the store logs and reports its own
// failures).
template <typename T>
QList<T*> rowsWhere(ModelContext& context, const Predicate& predicate)
{
    FetchDescriptor<T> descriptor;
    descriptor.predicate = predicate;
    auto rows = context.fetch(descriptor);
    return rows ? std::move(rows).value() : QList<T*> {};
}
