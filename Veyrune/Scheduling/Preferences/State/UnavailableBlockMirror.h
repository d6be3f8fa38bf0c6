#pragma once

#include "Veyrune/Backend/UnavailableBlockRecords.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <optional>

class SyncService;

// The server's copy of the user's unavailable blocks: read every row of it,
// or apply this device's changes to it. The sync service is the real one; the
// list's own rules (one update at a time, the latest changes last) are tested
// without a server.
struct UnavailableBlockMirror
{
    std::function<QCoro::Task<std::optional<QList<RemoteUnavailableBlock>>>()> fetch;
    std::function<QCoro::Task<BackendResult<void>>(QList<UnavailableBlockChange>)> send;

    static UnavailableBlockMirror of(SyncService& sync);
};
