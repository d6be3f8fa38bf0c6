#include "UnavailableBlockMirror.h"

#include "Veyrune/Sync/SyncService.h"

UnavailableBlockMirror UnavailableBlockMirror::of(SyncService& sync)
{
    return {
        [&sync] { return sync.unavailableBlocks().fetchUnavailableBlocks(); },
        [&sync](QList<UnavailableBlockChange> changes) {
            return sync.unavailableBlocks().applyUnavailableBlockChanges(std::move(changes));
        },
    };
}
