#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The tables the team domain syncs, each with its rules. Both are removed
// for good, and a pulled row no later than the local one changes nothing:
// the read lists every team the user owns, each time whole.
struct TeamTables
{
    static const SyncedTable& teams()
    {
        static const SyncedTable table { .name = QStringLiteral("teams"),
            .removal = SyncedTable::Removal::Outright,
            .sameTimeChangesNothing = true };
        return table;
    }
    static const SyncedTable& members()
    {
        static const SyncedTable table { .name = QStringLiteral("team_members"),
            .removal = SyncedTable::Removal::Outright,
            .sameTimeChangesNothing = true };
        return table;
    }

    static SyncedTables all() { return { teams(), members() }; }
};
