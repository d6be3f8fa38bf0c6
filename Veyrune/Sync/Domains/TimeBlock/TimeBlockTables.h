#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The table the time blocks' domain syncs, with its rules.
struct TimeBlockTables
{
    static const SyncedTable& blocks()
    {
        static const SyncedTable table { .name = QStringLiteral("time_blocks") };
        return table;
    }

    static SyncedTables all() { return { blocks() }; }
};
