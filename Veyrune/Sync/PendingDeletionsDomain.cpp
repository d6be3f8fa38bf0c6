#include "PendingDeletionsDomain.h"

#include "PendingDeletions.h"

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <tuple>

QCoro::Task<BackendResult<void>> PendingDeletionsDomain::push(SyncContext& context)
{
    co_return co_await PendingDeletions(context.defaults).retry(context.client);
}

QCoro::Task<void> PendingDeletionsDomain::applyGoalDomain(SyncContext& context, const GoalDomainPull&)
{
    const PendingDeletions deletions(context.defaults);
    if (deletions.isEmpty())
        co_return;
    deletions.purgeReturned(context.modelContext);
    // A failed save is rolled back and leaves the returned rows for the next pull.
    std::ignore = context.modelContext.save();
}
