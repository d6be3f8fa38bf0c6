#pragma once

#include "MergedRows.h"

#include "Veyrune/Models/ItemKind.h"

class EntityDescription;
class Predicate;
class StoreReader;

// How a list read from the store is ordered, and so what the merge compares of its rows.
enum class StoreOrder {
    // The "All" view's manual order: rank, unranked last, equal ranks the older change first.
    mixedManual,
    // A kind's own list in the manual order: equal ranks the newer change first.
    ownManual,
    // The newest change first: the completed order, and the order the shared lists keep.
    newestFirst,
    // A kind's own list by title in the user's language, equal titles the newest change
    // first: through the index on the title's collation key the store keeps. Its rows carry
    // no keys to merge by, so such a list stands alone in its merge.
    alphabetical,
};

// The store's list of one kind in `order`. A manual order reads the ranked rows by rank
// and then the unranked ones (SQLite would sort nulls first); the store's index on
// (manualRank, updatedAt) serves both parts, the one on updatedAt the newest-first order.
// A part's end is found when a read of it comes back short. Every `MarkRows` rows read,
// a part notes the last row's rank and change time and how many rows read share both
// (the store's own row order parts those): a read goes on from the last note before its
// first row instead of skipping every row before it, so a walk to the end of a long
// list reads each row once and a block far down costs its own rows.
// An alphabetical list's rows are read at their offset along that index.
MergedRows::Source storeListSource(StoreReader& reader, const EntityDescription& entity, ItemKind kind,
    const Predicate& listed, StoreOrder order);
