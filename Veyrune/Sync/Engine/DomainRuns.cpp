#include "DomainRuns.h"

#include "DirectWrites.h"
#include "SyncContext.h"
#include "SyncDomain.h"
#include "SyncRegistry.h"

namespace {

// Every kind's domain is registered under the kind's plural.
QString domainOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::goal:
        return QStringLiteral("goals");
    case ItemKind::task:
        return QStringLiteral("tasks");
    case ItemKind::habit:
        return QStringLiteral("habits");
    case ItemKind::event:
        return QStringLiteral("events");
    case ItemKind::appointment:
        return QStringLiteral("appointments");
    case ItemKind::odyssey:
        return QStringLiteral("odysseys");
    case ItemKind::reminder:
        return QStringLiteral("reminders");
    }
    return {};
}

} // namespace

QCoro::Task<void> DomainRuns::pull(ItemKind kind)
{
    (void)co_await run(domainOf(kind), Phase::Pull);
}

QCoro::Task<BackendResult<void>> DomainRuns::push(ItemKind kind)
{
    co_return co_await run(domainOf(kind), Phase::Push);
}

QCoro::Task<BackendResult<void>> DomainRuns::run(QString domainName, Phase phase)
{
    const std::optional<QUuid> user = DirectWrites::signedInUser(m_client);
    if (!user)
        co_return BackendResult<void> {};
    for (const std::shared_ptr<SyncDomain>& domain : m_registry.domains()) {
        if (domain->name() != domainName)
            continue;
        SyncContext context { m_store, m_client, m_defaults, *user, std::nullopt, {}, CancellationToken {} };
        if (phase == Phase::Push)
            co_return co_await domain->push(context);
        co_await domain->pull(context);
    }
    co_return BackendResult<void> {};
}
