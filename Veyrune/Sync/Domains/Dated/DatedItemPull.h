#pragma once

#include "DatedItemRows.h"
#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/SyncContext.h"

#include "Veyrune/Backend/DatedItemColumns.h"
#include "Veyrune/Backend/SyncReadRecords.h"
#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Platform/Backend/QueryBuilder.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SyncNotices;
class SyncWatermark;
template <typename Model>
class NoLongerShared;

// The items of one pull: the user's own rows, then those shared with the user
// and those the user attends, with the user's partner roles. A part whose
// request failed is marked, never taken for empty.
struct DatedItemsPulled
{
    QList<RemoteDatedItemDTO> rows;
    QHash<QUuid, QString> partnerRoles;
    bool ownFailed = false;
    bool rolesFailed = false;
    bool sharedFailed = false;
    bool attendedFailed = false;

    // Every read arrived: the rows are all the items that reach the user.
    bool whole() const { return !ownFailed && !rolesFailed && !sharedFailed && !attendedFailed; }
};

// An event or appointment domain's pull: every row of the user's own, shared
// and attended items (the watermark does not bound them), then the steps and
// attendees of every local item, then the notes changed since the kind's own
// note watermark, which moves only when that read succeeded. Ids go in chunks,
// and steps and attendees are stored chunk by chunk as they arrive; a failed
// read changes nothing of what it was to bring and is logged. A local row with changes not yet
// sent keeps them, except where a newer row of the server wins (items,
// attendees), the server removed an attendee after its local change, or the
// server says the item is gone (deleted or cancelled).
// Another user's item that no read lists any more (the user was removed as a
// partner or attendee, or left, or the owner deleted it for good) leaves the
// store with its steps, attendees and notes, unless a read failed. While the
// question finds nothing changed that any of these reads could bring, and no
// partner copy is held whose link may have ended, none goes out. A whole read
// that failed holds the pull's watermark.
template <typename Kind>
class DatedItemPull
{
public:
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Attendee = typename Kind::Attendee;
    using Note = typename Kind::Note;
    using Rows = DatedItemRows<Kind>;

    DatedItemPull(SyncContext& context, std::shared_ptr<SyncNotices> notices);

    // An error: a save failed, and the rest of the pull was left for the next one.
    QCoro::Task<Result<void>> run();

    QCoro::Task<DatedItemsPulled> fetchItems();
    void applyItems(const DatedItemsPulled& pulled);
    // Of an item the store did not hold before the running pull, no local
    // step or attendee can stand for a row: the store is asked only about the
    // others.
    void applySteps(const QList<typename Rows::StepRow>& rows);
    void applyAttendees(const QList<typename Rows::AttendeeRow>& rows);
    // A whole read of the attendees of `itemIds` (`rows`) removes the local
    // attendees of those items it lacks: removed on another device, which
    // deletes them outright. One with a change not sent yet waits for
    // settleRemovedAttendees().
    void removeUnlistedAttendees(const QList<typename Rows::AttendeeRow>& rows, const QList<QUuid>& itemIds);
    // The attendees the server no longer lists that hold a change not sent
    // yet: a removal is an edit, and the later one wins by the server's time.
    // Where the server's deletion log says the attendee was removed after the
    // local change, it leaves this store; where the local change is the
    // later, the attendee goes back to the server under an id of its own (the
    // server never takes a removed id again). One the log does not name was
    // made here and never sent, and goes up as it is.
    QCoro::Task<void> settleRemovedAttendees();
    // Answers the notes it made that someone else wrote on a live item.
    void applyNotes(const QList<typename Rows::NoteRow>& rows, const QHash<QUuid, QString>& pictures);

private:
    QCoro::Task<BackendResult<QList<RemoteDatedItemDTO>>> itemsByIds(QList<QUuid> ids);
    QCoro::Task<void> fetchShared(DatedItemsPulled& pulled);
    QCoro::Task<BackendResult<QList<RemoteDatedItemDTO>>> fetchAttended(bool wanted);
    // Whether the user's own and attended items may bring anything: not for a
    // store without items of the kind while the question says no item and no
    // attendance the user may read changed past the watermark (nothing new to
    // bring, nothing here to remove).
    bool ownOrAttendedMayHaveChanged();
    // Whether any read of the pull may bring anything: the question found a
    // change of the items, their children, the attendances, the marks of
    // notes seen or the deletion log (a removed attendee), a live partner
    // link is read, or a partner copy is held (a link that ended shows only
    // in the whole list of links).
    bool anythingMayHaveChanged(const SyncWatermark& notesWatermark);
    void removeNoLongerShared(NoLongerShared<Item>& copies, const DatedItemsPulled& pulled);
    // The local items of `ids`, those applyItems() met or made without
    // asking the store again.
    QHash<QUuid, Item*> itemsOf(const QList<QUuid>& ids);
    std::function<QueryBuilder()> childRows(const QString& table, std::optional<qint64> since) const;
    template <typename Row>
    QCoro::Task<BackendResult<QList<Row>>> rowsOf(
        QString table, QList<QUuid> ids, std::optional<qint64> since);
    template <typename Row>
    std::vector<QCoro::Task<BackendResult<QList<Row>>>> chunkReads(
        const QString& table, const QList<QUuid>& ids);
    // `sweep`, when given, is handed each chunk that arrived with the ids of
    // the items it covers whole.
    template <typename Row>
    QCoro::Task<void> applyChunks(std::vector<QCoro::Task<BackendResult<QList<Row>>>> reads,
        void (DatedItemPull::*apply)(const QList<Row>&), QString what, QList<QUuid> ids = {},
        void (DatedItemPull::*sweep)(const QList<Row>&, const QList<QUuid>&) = nullptr);
    QCoro::Task<void> pullNotes(QList<typename Rows::NoteRow> rows);
    QCoro::Task<BackendResult<QHash<QUuid, QString>>> authorPictures(QList<QUuid> authors);
    void announce(const QList<Note*>& notes);
    // The local rows of `ids` a pulled batch meets, by id. When they cannot be
    // read the batch is skipped with a log line (a row made anew would stand
    // beside the one the read missed) and comes again with the next pull.
    template <typename Model>
    std::optional<QHash<QUuid, Model*>> localRowsOf(const QList<QUuid>& ids, const QString& what);
    // The ids of the child rows whose item the store held before the running
    // pull: of an item new here, no local child can stand for a row.
    template <typename Row>
    QList<QUuid> idsUnderHeldItems(const QList<Row>& rows) const;
    void logFailure(const QString& what, const BackendError& error) const;
    void save();

    SyncContext& m_context;
    std::shared_ptr<SyncNotices> m_notices;
    // The items the running pull read from the server, whose children's
    // whole reads may sweep local children.
    QSet<QUuid> m_listedItems;
    // The items the store held when the running pull began; unset outside a
    // pull, where any item may be held.
    std::optional<QSet<QUuid>> m_heldItems;
    // The local attendees removeUnlistedAttendees() left for settleRemovedAttendees().
    QList<QUuid> m_contestedAttendees;
    // The local items applyItems() met or made, by id: the steps that follow
    // join them.
    QHash<QUuid, Item*> m_appliedItems;
    bool held(const QUuid& itemId) const { return !m_heldItems || m_heldItems->contains(itemId); }
    PulledSaves m_saves;
};
