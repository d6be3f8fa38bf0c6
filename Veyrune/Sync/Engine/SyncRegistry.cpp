#include "SyncRegistry.h"

#include "SyncDomain.h"

void SyncRegistry::add(std::shared_ptr<SyncDomain> domain)
{
    if (domain && !m_domains.contains(domain))
        m_domains.append(std::move(domain));
}

std::shared_ptr<SyncDomain> SyncRegistry::domainOf(ItemKind kind) const
{
    for (const std::shared_ptr<SyncDomain>& domain : m_domains) {
        if (domain->itemKind() == kind)
            return domain;
    }
    return {};
}

SyncedTables SyncRegistry::syncedTables() const
{
    SyncedTables tables;
    for (const std::shared_ptr<SyncDomain>& domain : m_domains)
        tables.append(domain->tables());
    return tables;
}
