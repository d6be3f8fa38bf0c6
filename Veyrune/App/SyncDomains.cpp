#include "SyncDomains.h"

#include "Veyrune/Sync/GoalSyncDomain.h"
#include "Veyrune/Sync/SyncRegistry.h"

void registerSyncDomains(SyncRegistry& registry, std::shared_ptr<GoalSyncNotices> goalNotices)
{
    registry.add(std::make_shared<GoalSyncDomain>(std::move(goalNotices)));
}
