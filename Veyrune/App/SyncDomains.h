#pragma once

#include <memory>

class GoalSyncNotices;
class ItemSyncNotices;
class SyncRegistry;

// Registers every synced domain with the registry, once at start-up, in the
// order the pulls and pushes run: goals first, then each domain as it arrives.
// This is the one place a new domain is added.
// `itemNotices` hears of notes others add to tasks and habits and of task
// reminders to schedule.
void registerSyncDomains(SyncRegistry& registry, std::shared_ptr<GoalSyncNotices> goalNotices,
    std::shared_ptr<ItemSyncNotices> itemNotices);
