#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The tables the task domain syncs, each with its rules.
struct TaskTables
{
    static const SyncedTable& tasks()
    {
        static const SyncedTable table { .name = QStringLiteral("tasks"),
            .removedHere = SyncedTable::RemovedHere::Marked };
        return table;
    }
    static const SyncedTable& steps()
    {
        static const SyncedTable table { .name = QStringLiteral("task_steps") };
        return table;
    }
    static const SyncedTable& notes()
    {
        static const SyncedTable table { .name = QStringLiteral("task_notes") };
        return table;
    }
    static const SyncedTable& notifications()
    {
        static const SyncedTable table { .name = QStringLiteral("task_notifications") };
        return table;
    }

    static SyncedTables all() { return { tasks(), steps(), notes(), notifications() }; }
};
