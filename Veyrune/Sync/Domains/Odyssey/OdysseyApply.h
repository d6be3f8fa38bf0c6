#pragma once

#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/SyncContext.h"

#include "Veyrune/Backend/OdysseyRecords.h"
#include "Veyrune/Backend/SyncReadRecords.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class LocalOdysseyItem;
class SyncNotices;

// Writes what one pull fetched of odysseys, their memberships and their notes
// into the store. In every kind the later change wins, whoever made it: a
// pulled row replaces a local one only when it changed strictly later, so a
// change made here and not sent yet stays, and the server's copy of this
// device's own upload changes nothing. Each call saves once; after a failed
// save (the store is back at its last save) no call applies anything.
class OdysseyApply
{
public:
    OdysseyApply(SyncContext& context, std::shared_ptr<SyncNotices> notices);

    // The live odysseys the user reads: their own and those shared with them
    // (`roles`: the user's role by shared odyssey). A shared odyssey whose row
    // no longer comes (the link ended) leaves the store.
    void applyOdysseys(const QList<OdysseyDTO>& rows, const QHash<QUuid, QString>& roles);
    // Memberships: the items, then each member goal, task, event, appointment
    // or habit takes the membership that won.
    void applyItems(const QList<OdysseyItemDTO>& rows);
    // Notes: a note someone else wrote keeps its author's id (the user's own
    // have none); a new one on a live odyssey is announced.
    void applyNotes(const QList<OdysseyNoteDTO>& rows);

    // Rows deleted on the server since the pull's lower bound: a deletion
    // later than the local change marks the odyssey or note deleted, and
    // takes a membership off its member.
    void applyOdysseyDeletions(const QList<DeletedRowDTO>& deletions);
    void applyItemDeletions(const QList<DeletedRowDTO>& deletions);
    void applyNoteDeletions(const QList<DeletedRowDTO>& deletions);
    // After a whole read of the odysseys: the memberships of odysseys gone
    // from the store leave it, and their members are on their own again.
    void releaseMembersOfGoneOdysseys();

    // Saves what was applied since the last save (the notes' read marks);
    // false once any save failed.
    bool save();
    bool ok() const { return m_saves.ok(); }
    // The first save that failed, or success.
    const Result<void>& result() const { return m_saves.result(); }

private:
    void removeNoLongerShared(const QList<OdysseyDTO>& rows);
    struct CarriedPlace
    {
        std::optional<qint64> order;
        QDateTime updatedAt;
    };
    QHash<QUuid, CarriedPlace> giveWayToServersMembership(const QList<OdysseyItemDTO>& rows,
        const QHash<QUuid, LocalOdysseyItem*>& index, QList<OdysseyItemDTO>& applied);

    SyncContext& m_context;
    std::shared_ptr<SyncNotices> m_notices;
    PulledSaves m_saves;
};
