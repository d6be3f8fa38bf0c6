#pragma once

#include "Veyrune/Sync/Engine/SyncedTable.h"

// The tables the goal domain syncs, each with its rules.
struct GoalTables
{
    static const SyncedTable& goals()
    {
        static const SyncedTable table { .name = QStringLiteral("goals"),
            .removedHere = SyncedTable::RemovedHere::Marked };
        return table;
    }
    static const SyncedTable& steps()
    {
        static const SyncedTable table { .name = QStringLiteral("goal_steps") };
        return table;
    }
    static const SyncedTable& notes()
    {
        static const SyncedTable table { .name = QStringLiteral("goal_notes") };
        return table;
    }
    static const SyncedTable& notifications()
    {
        static const SyncedTable table { .name = QStringLiteral("goal_notifications") };
        return table;
    }
    static const SyncedTable& categories()
    {
        static const SyncedTable table { .name = QStringLiteral("categories"),
            .removal = SyncedTable::Removal::Timed };
        return table;
    }
    static const SyncedTable& tags()
    {
        static const SyncedTable table { .name = QStringLiteral("tags"),
            .removal = SyncedTable::Removal::Timed };
        return table;
    }
    static const SyncedTable& kindColours()
    {
        static const SyncedTable table { .name = QStringLiteral("entity_type_colors"),
            .key = QStringLiteral("user_id,entity_type"),
            .removal = SyncedTable::Removal::Timed };
        return table;
    }
    static const SyncedTable& goalTags()
    {
        static const SyncedTable table { .name = QStringLiteral("goal_tags"),
            .key = QStringLiteral("goal_id,tag_id"),
            .editTime = {},
            .removal = SyncedTable::Removal::Timed };
        return table;
    }
    static const SyncedTable& goalCategories()
    {
        static const SyncedTable table { .name = QStringLiteral("goal_categories"),
            .key = QStringLiteral("goal_id,category_id"),
            .editTime = {},
            .removal = SyncedTable::Removal::Timed };
        return table;
    }
    static const SyncedTable& timerSessions()
    {
        static const SyncedTable table { .name = QStringLiteral("timer_sessions") };
        return table;
    }
    static const SyncedTable& participantProgress()
    {
        static const SyncedTable table { .name = QStringLiteral("participant_progress"),
            .key = QStringLiteral("goal_id,user_id,step_id") };
        return table;
    }
    static const SyncedTable& participantSettings()
    {
        static const SyncedTable table { .name = QStringLiteral("participant_settings"),
            .key = QStringLiteral("goal_id,user_id") };
        return table;
    }

    static SyncedTables all()
    {
        return { categories(), tags(), kindColours(), goals(), steps(), timerSessions(), notes(),
            notifications(), goalTags(), goalCategories(), participantProgress(), participantSettings() };
    }
};
