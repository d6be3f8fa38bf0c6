#pragma once

#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <optional>

class SyncService;

// The server's copy of the user's unavailable blocks: read it, or make it
// equal to a list. The sync service is the real one; the list's own rules
// (one update at a time, the latest list last) are tested without a server.
struct UnavailableBlockMirror
{
    std::function<QCoro::Task<std::optional<QList<HabitUnavailableBlock>>>()> fetch;
    std::function<QCoro::Task<BackendResult<void>>(QList<HabitUnavailableBlock>)> update;

    static UnavailableBlockMirror of(SyncService& sync);
};
