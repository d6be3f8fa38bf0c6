#include "DomainRuns.h"

#include "DirectWrites.h"
#include "SyncContext.h"
#include "SyncDomain.h"
#include "SyncRegistry.h"

QCoro::Task<void> DomainRuns::pull(ItemKind kind)
{
    (void)co_await run(kind, Phase::Pull);
}

QCoro::Task<BackendResult<void>> DomainRuns::push(ItemKind kind)
{
    co_return co_await run(kind, Phase::Push);
}

QCoro::Task<BackendResult<void>> DomainRuns::run(ItemKind kind, Phase phase)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return BackendResult<void> {};
    const std::shared_ptr<SyncDomain> domain = m_registry.domainOf(kind);
    if (!domain)
        co_return BackendResult<void> {};
    SyncContext context { m_store, m_client, m_defaults, *user, std::nullopt, {}, CancellationToken {} };
    context.refusals = &m_refusals;
    if (phase == Phase::Push)
        co_return co_await domain->push(context);
    co_await domain->pull(context);
    co_return BackendResult<void> {};
}
