#pragma once

#include <memory>

class GoalSyncNotices;
class SyncRegistry;

// Registers every synced domain with the registry, once at start-up, in the
// order the pulls and pushes run: goals first, then each domain as it arrives.
// This is the one place a new domain is added.
void registerSyncDomains(SyncRegistry& registry, std::shared_ptr<GoalSyncNotices> goalNotices);
