#pragma once

#include "Veyrune/Backend/UnavailableBlockRecords.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QUuid>

#include <optional>

class UserDefaults;

// The user's unavailable blocks as this device keeps them, block by block.
// "profile.unavailableBlocks" holds the list the calendar, the timeline and
// auto-scheduling read; "profile.unavailableBlockStamps" holds, per block, the
// time of its last edit, whether that edit is this device's and still unsent,
// and the deletions not yet sent. The later edit of each block wins, on this
// device as on the server, and a deletion is an edit: a device sends only its
// own changes and takes the rest from the server's rows, so two devices never
// overwrite each other's list.
//
// A stored block without a stamp (kept before blocks had one) counts as an
// unsent edit older than any the server holds: the server's row wins, and a
// block the server lacks goes up.
class UnavailableBlockStore
{
public:
    static const QString BlocksKey;
    static const QString StampsKey;

    explicit UnavailableBlockStore(UserDefaults& defaults)
        : m_defaults(defaults)
    { }

    // The stored list, none when nothing readable is stored.
    std::optional<QList<HabitUnavailableBlock>> blocks() const;
    // Whether a list is stored at all, readable or not.
    bool holdsList() const;

    // The user's edit: `blocks` becomes the stored list, and every block new
    // or changed in it, and every one gone from it, becomes a change of this
    // device, stamped now.
    void edit(const QList<HabitUnavailableBlock>& blocks);

    // This device's changes the server has not taken yet.
    QList<UnavailableBlockChange> changes() const;
    // The server took `sent`: a block still as it was sent is no longer this
    // device's to send; one edited again meanwhile still is.
    void accepted(const QList<UnavailableBlockChange>& sent);

    // Merges every row the server keeps for the user (a whole read, deleted
    // rows included, oldest first): each block takes the later of the two
    // edits; a block new to this device joins the end of the list; a block
    // the server has no row of, and that this device has not changed, is
    // gone. Answers whether the stored list changed.
    bool merge(const QList<RemoteUnavailableBlock>& rows);

private:
    struct Stamp
    {
        QDateTime updatedAt;
        bool pending = false;
        bool deleted = false;
    };
    struct Held
    {
        QList<HabitUnavailableBlock> blocks;
        QHash<QUuid, Stamp> stamps;
    };

    Held read() const;
    void write(const Held& held);

    UserDefaults& m_defaults;
};
