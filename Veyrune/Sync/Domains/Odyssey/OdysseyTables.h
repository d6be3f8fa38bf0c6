#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The tables the odyssey domain syncs, each with its rules.
struct OdysseyTables
{
    static const SyncedTable& odysseys()
    {
        static const SyncedTable table { .name = QStringLiteral("odysseys"),
            .removedHere = SyncedTable::RemovedHere::Marked };
        return table;
    }
    // A membership: an item belongs to one odyssey at a time.
    static const SyncedTable& memberships()
    {
        static const SyncedTable table { .name = QStringLiteral("odyssey_items") };
        return table;
    }
    static const SyncedTable& notes()
    {
        static const SyncedTable table { .name = QStringLiteral("odyssey_notes") };
        return table;
    }

    static SyncedTables all() { return { odysseys(), memberships(), notes() }; }
};
