#include "UnavailableBlockMirror.h"

#include "Veyrune/Sync/SyncService.h"

UnavailableBlockMirror UnavailableBlockMirror::of(SyncService& sync)
{
    return {
        [&sync] { return sync.fetchUnavailableBlocks(); },
        [&sync](
            QList<HabitUnavailableBlock> blocks) { return sync.updateUnavailableBlocks(std::move(blocks)); },
    };
}
