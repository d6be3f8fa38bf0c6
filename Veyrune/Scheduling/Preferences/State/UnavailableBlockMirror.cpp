#include "UnavailableBlockMirror.h"

#include "Veyrune/Sync/SyncService.h"

UnavailableBlockMirror UnavailableBlockMirror::of(SyncService& sync)
{
    return {
        [&sync] { return sync.unavailableBlocks().fetchUnavailableBlocks(); },
        [&sync](QList<HabitUnavailableBlock> blocks) {
            return sync.unavailableBlocks().updateUnavailableBlocks(std::move(blocks));
        },
    };
}
