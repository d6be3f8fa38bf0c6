#pragma once

#include "HabitPull.h"
#include "HabitPush.h"
#include "HabitTables.h"
#include "Veyrune/Sync/Domains/ItemSyncDomain.h"

// The habit domain in the sync pipeline: habits, day logs, habit notes with
// the read marks, and the applications linked to habits and goals. Register
// it after the goal domain (goal links name goals) and before the tasks.
class HabitSyncDomain : public ItemSyncDomain<HabitPush, HabitPull, HabitTables>
{
public:
    explicit HabitSyncDomain(std::shared_ptr<SyncNotices> notices = {})
        : ItemSyncDomain(QStringLiteral("habits"), ItemKind::habit, std::move(notices))
    { }
};
