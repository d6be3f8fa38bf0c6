#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The table the timeline settings' domain syncs, with its rules: one row
// per user, whose removal gives way to a change made after it elsewhere.
struct TimelineSettingsTables
{
    static const SyncedTable& settings()
    {
        static const SyncedTable table { .name = QStringLiteral("timeline_settings"),
            .key = QStringLiteral("user_id"),
            .removal = SyncedTable::Removal::Timed };
        return table;
    }

    static SyncedTables all() { return { settings() }; }
};
