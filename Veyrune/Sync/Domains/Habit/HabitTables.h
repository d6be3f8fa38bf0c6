#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The tables the habit domain syncs, each with its rules.
struct HabitTables
{
    static const SyncedTable& habits()
    {
        static const SyncedTable table { .name = QStringLiteral("habits"),
            .removedHere = SyncedTable::RemovedHere::Marked };
        return table;
    }
    // One row per habit, user and day: a second log of a day replaces the first.
    static const SyncedTable& logs()
    {
        static const SyncedTable table { .name = QStringLiteral("habit_logs"),
            .key = QStringLiteral("habit_id,user_id,log_date") };
        return table;
    }
    static const SyncedTable& notes()
    {
        static const SyncedTable table { .name = QStringLiteral("habit_notes") };
        return table;
    }
    // One row per habit and user, whichever device made it first.
    static const SyncedTable& participantSettings()
    {
        static const SyncedTable table { .name = QStringLiteral("participant_habit_settings"),
            .key = QStringLiteral("habit_id,user_id") };
        return table;
    }
    static const SyncedTable& habitApps()
    {
        static const SyncedTable table { .name = QStringLiteral("habit_apps") };
        return table;
    }
    static const SyncedTable& goalApps()
    {
        static const SyncedTable table { .name = QStringLiteral("goal_apps") };
        return table;
    }

    static SyncedTables all()
    {
        return { habits(), logs(), notes(), participantSettings(), habitApps(), goalApps() };
    }
};
