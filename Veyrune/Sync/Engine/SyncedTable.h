#pragma once

#include <QList>
#include <QString>

// The rules of one table the sync keeps on this device and the server: how
// a row is known, which of its columns is its edit time, how it leaves the
// server and this device's store, and what brings it back. Each domain
// states its tables beside itself (SyncDomain::tables()); the engine reads
// them: the push's removal column and its way of removing (PushStage), the
// pull's later-change rule, its removals and revivals (ApplyRules), and
// every test that walks the synced tables (SyncRegistry::syncedTables()). A
// rule a table does not hold like the others is a field here, not a branch
// in its domain.
struct SyncedTable
{
    // How a row removed here leaves the server, and what brings it back.
    enum class Removal {
        // Its "deleted_at" and "updated_at" are set and the row stays: every
        // upload of a live row carries "deleted_at" empty, so a change made
        // after a removal brings it back.
        Marked,
        // Removed through "remove_rows" (a link through "remove_link") with
        // the time of its removal; the server keeps a row edited, or a link
        // made again, after it.
        Timed,
        // Removed as the server finds it, whatever its time.
        Outright,
        // Sent with its other changes to a server function of the table's
        // own, with the time of its removal, which the function weighs
        // against the row's edit time as the later-change rule does.
        ByFunction,
    };

    // How this device's store holds a row removed.
    enum class RemovedHere {
        // It leaves the store.
        Gone,
        // It stays, marked deleted (its "deleted_at" set), for the lists to
        // leave out: a pulled removal marks it, and a pulled live row that
        // wins over it clears the mark.
        Marked,
    };

    // The server's table: "goals", "goal_steps" …
    QString name;
    // The upsert's conflict target, the columns a row is known by.
    QString key = QStringLiteral("id");
    // The column the later-change rule weighs; empty for a link, weighed by
    // the time it was made.
    QString editTime = QStringLiteral("updated_at");
    Removal removal = Removal::Marked;
    RemovedHere removedHere = RemovedHere::Gone;
    // A pulled row no later than the local one is no change, even where the
    // local row holds nothing unsent: the kind writes more into a local row
    // than the server's row says (a team's members, an item's sharing).
    bool sameTimeChangesNothing = false;

    // Whether a change made after a removal brings the row back.
    bool revivedByLaterChange() const { return removal != Removal::Outright; }
};

using SyncedTables = QList<SyncedTable>;
