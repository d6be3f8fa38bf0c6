#include "SyncDomains.h"

#include "Veyrune/Sync/DatedItemSyncDomain.h"
#include "Veyrune/Sync/GoalSyncDomain.h"
#include "Veyrune/Sync/GoalSyncNotices.h"
#include "Veyrune/Sync/OdysseySyncDomain.h"
#include "Veyrune/Sync/SyncRegistry.h"
#include "Veyrune/Sync/TimeBlockSyncDomain.h"
#include "Veyrune/Sync/TimelineSettingsSyncDomain.h"

void registerSyncDomains(SyncRegistry& registry, std::shared_ptr<GoalSyncNotices> goalNotices)
{
    registry.add(std::make_shared<GoalSyncDomain>(goalNotices));
    // The domains of odyssey members (tasks, habits, events, appointments)
    // come here, before the odysseys: a pulled membership finds its member.
    registry.add(std::make_shared<EventSyncDomain>(goalNotices));
    registry.add(std::make_shared<AppointmentSyncDomain>(goalNotices));
    // The time blocks follow every item they can belong to.
    registry.add(std::make_shared<OdysseySyncDomain>(std::move(goalNotices)));
    registry.add(std::make_shared<TimeBlockSyncDomain>());
    registry.add(std::make_shared<TimelineSettingsSyncDomain>());
}
