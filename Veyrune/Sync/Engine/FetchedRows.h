#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>

struct SyncContext;

// What one domain's fetch read in a pull, held by the pull until every
// domain's fetch arrived and the user is still signed in, then applied in
// the order the domains are registered. The rows travel with it rather than
// stay in the domain, which every service running the registry shares.
class FetchedRows
{
public:
    virtual ~FetchedRows() = default;

    // Writes the rows into the store and saves them. A row that cannot be
    // applied is logged and skipped; an error is a save that failed, which
    // rolled the rows back (see PulledSaves).
    virtual QCoro::Task<Result<void>> apply(SyncContext& context) = 0;
};
