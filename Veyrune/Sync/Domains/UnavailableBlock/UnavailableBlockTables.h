#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The table the unavailable blocks' domain syncs, with its rules: each
// block a row of its own, sent with its removal to the server's
// "apply_unavailable_block_changes".
struct UnavailableBlockTables
{
    static const SyncedTable& blocks()
    {
        static const SyncedTable table { .name = QStringLiteral("unavailable_blocks"),
            .removal = SyncedTable::Removal::ByFunction };
        return table;
    }

    static SyncedTables all() { return { blocks() }; }
};
