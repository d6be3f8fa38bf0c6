#pragma once

#include "DatedItemKinds.h"
#include "Veyrune/Sync/Engine/SyncedTable.h"

// The tables the events' or appointments' domain syncs, each with its rules.
template <typename Kind>
struct DatedItemTables
{
    using Names = DatedItemNames<Kind>;

    // Who holds an item, and in which role, is written from the server's
    // rows whatever the times, so a pulled row no later than the local one
    // changes nothing else.
    static const SyncedTable& items()
    {
        static const SyncedTable table { .name = Names::items(),
            .removedHere = SyncedTable::RemovedHere::Marked,
            .sameTimeChangesNothing = true };
        return table;
    }
    // A step removed stays marked: the server's removal reaches the step
    // here as its "deleted_at".
    static const SyncedTable& steps()
    {
        static const SyncedTable table { .name = Names::steps(),
            .removedHere = SyncedTable::RemovedHere::Marked };
        return table;
    }
    // An attendee taken off the list leaves the server's list too, unless
    // someone changed it there after it was taken off here.
    static const SyncedTable& attendees()
    {
        static const SyncedTable table { .name = Names::attendees(), .removal = SyncedTable::Removal::Timed };
        return table;
    }
    static const SyncedTable& notes()
    {
        static const SyncedTable table { .name = Names::notes() };
        return table;
    }

    static SyncedTables all() { return { items(), steps(), attendees(), notes() }; }
};
