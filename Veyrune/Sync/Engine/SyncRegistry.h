#pragma once

#include "SyncedTable.h"

#include "Veyrune/Models/ItemKind.h"

#include <QList>

#include <memory>

class SyncDomain;

// The one place where synced domains plug into the sync pipeline. The program
// makes one at start-up and fills it in the order the pulls and pushes must
// run; every SyncService made over it afterwards runs those domains. Tests
// make registries of their own. Main thread only.
class SyncRegistry
{
public:
    void add(std::shared_ptr<SyncDomain> domain);
    const QList<std::shared_ptr<SyncDomain>>& domains() const { return m_domains; }
    // The domain that syncs items of `kind`; none when no such is registered.
    std::shared_ptr<SyncDomain> domainOf(ItemKind kind) const;
    // Every table the registered domains sync, with its rules, in the order
    // of the domains: the one list code and tests walk to reach every kind.
    SyncedTables syncedTables() const;

private:
    QList<std::shared_ptr<SyncDomain>> m_domains;
};
