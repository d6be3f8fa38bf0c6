#include "SyncDomains.h"

#include "Veyrune/Sync/Domains/Dated/DatedItemSyncDomain.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/Domains/Habit/HabitSyncDomain.h"
#include "Veyrune/Sync/Domains/NoteAttachment/NoteAttachmentSyncDomain.h"
#include "Veyrune/Sync/Domains/Odyssey/OdysseySyncDomain.h"
#include "Veyrune/Sync/Domains/Reminder/ReminderSyncDomain.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Domains/Task/TaskSyncDomain.h"
#include "Veyrune/Sync/Domains/Team/TeamSyncDomain.h"
#include "Veyrune/Sync/Domains/TimeBlock/TimeBlockSyncDomain.h"
#include "Veyrune/Sync/Domains/TimelineSettings/TimelineSettingsSyncDomain.h"
#include "Veyrune/Sync/Domains/UnavailableBlock/UnavailableBlockSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"

void registerSyncDomains(SyncRegistry& registry, std::shared_ptr<SyncNotices> notices)
{
    registry.add(std::make_shared<GoalSyncDomain>(notices));
    // The domains of odyssey members (habits, tasks, events, appointments)
    // come here, before the odysseys: a pulled membership finds its member.
    // Habits follow the goals, whose linked applications they carry.
    registry.add(std::make_shared<HabitSyncDomain>(notices));
    registry.add(std::make_shared<TaskSyncDomain>(notices));
    registry.add(std::make_shared<EventSyncDomain>(notices));
    registry.add(std::make_shared<AppointmentSyncDomain>(notices));
    registry.add(std::make_shared<ReminderSyncDomain>());
    // The time blocks follow every item they can belong to.
    registry.add(std::make_shared<OdysseySyncDomain>(std::move(notices)));
    registry.add(std::make_shared<TeamSyncDomain>());
    // Attachments follow every kind's notes, which must be on the server first.
    registry.add(std::make_shared<NoteAttachmentSyncDomain>());
    registry.add(std::make_shared<TimeBlockSyncDomain>());
    registry.add(std::make_shared<TimelineSettingsSyncDomain>());
    registry.add(std::make_shared<UnavailableBlockSyncDomain>());
}
