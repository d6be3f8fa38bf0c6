#pragma once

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

    // Writes the rows into the store. Never fails: rows that cannot be
    // applied are logged and skipped.
    virtual QCoro::Task<void> apply(SyncContext& context) = 0;
};
