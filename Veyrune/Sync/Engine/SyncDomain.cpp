#include "SyncDomain.h"

QCoro::Task<BackendResult<void>> SyncDomain::push(SyncContext&)
{
    co_return BackendResult<void> {};
}

QCoro::Task<void> SyncDomain::applyGoalDomain(SyncContext&, const GoalDomainPull&)
{
    co_return;
}

QCoro::Task<void> SyncDomain::pull(SyncContext&)
{
    co_return;
}
