#pragma once

#include <memory>

class SyncNotices;
class SyncRegistry;

// Registers every synced domain with the registry, once at start-up, in the
// order the pulls and pushes run: goals first, then each domain as it arrives.
// This is the one place a new domain is added.
// `notices` hears of notes others add to the user's items and of the
// notification records the pulls store.
void registerSyncDomains(SyncRegistry& registry, std::shared_ptr<SyncNotices> notices);
