#include "SyncDomains.h"

#include "Veyrune/Sync/DatedItemSyncDomain.h"
#include "Veyrune/Sync/GoalSyncDomain.h"
#include "Veyrune/Sync/GoalSyncNotices.h"
#include "Veyrune/Sync/HabitSyncDomain.h"
#include "Veyrune/Sync/ItemSyncNotices.h"
#include "Veyrune/Sync/NoteAttachmentSyncDomain.h"
#include "Veyrune/Sync/OdysseySyncDomain.h"
#include "Veyrune/Sync/ReminderSyncDomain.h"
#include "Veyrune/Sync/SyncRegistry.h"
#include "Veyrune/Sync/TaskSyncDomain.h"
#include "Veyrune/Sync/TeamSyncDomain.h"
#include "Veyrune/Sync/TimeBlockSyncDomain.h"
#include "Veyrune/Sync/TimelineSettingsSyncDomain.h"
#include "Veyrune/Sync/UnavailableBlockSyncDomain.h"

void registerSyncDomains(SyncRegistry& registry, std::shared_ptr<GoalSyncNotices> goalNotices,
    std::shared_ptr<ItemSyncNotices> itemNotices)
{
    registry.add(std::make_shared<GoalSyncDomain>(goalNotices));
    // The domains of odyssey members (habits, tasks, events, appointments)
    // come here, before the odysseys: a pulled membership finds its member.
    // Habits follow the goals, whose linked applications they carry.
    registry.add(std::make_shared<HabitSyncDomain>(itemNotices));
    registry.add(std::make_shared<TaskSyncDomain>(itemNotices));
    registry.add(std::make_shared<EventSyncDomain>(goalNotices));
    registry.add(std::make_shared<AppointmentSyncDomain>(goalNotices));
    registry.add(std::make_shared<ReminderSyncDomain>());
    // The time blocks follow every item they can belong to.
    registry.add(std::make_shared<OdysseySyncDomain>(std::move(goalNotices)));
    registry.add(std::make_shared<TeamSyncDomain>());
    // Attachments follow every kind's notes, which must be on the server first.
    registry.add(std::make_shared<NoteAttachmentSyncDomain>());
    registry.add(std::make_shared<TimeBlockSyncDomain>());
    registry.add(std::make_shared<TimelineSettingsSyncDomain>());
    registry.add(std::make_shared<UnavailableBlockSyncDomain>());
}
