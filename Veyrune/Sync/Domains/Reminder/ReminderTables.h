#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The tables the reminder domain syncs, each with its rules.
struct ReminderTables
{
    static const SyncedTable& reminders()
    {
        static const SyncedTable table { .name = QStringLiteral("reminders"),
            .removedHere = SyncedTable::RemovedHere::Marked };
        return table;
    }
    // Each user's own settings of a reminder.
    static const SyncedTable& notifications()
    {
        static const SyncedTable table { .name = QStringLiteral("reminder_notifications") };
        return table;
    }

    static SyncedTables all() { return { reminders(), notifications() }; }
};
