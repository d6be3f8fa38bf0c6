#include "DatedItemPull.h"
#include "DatedItemPullLookups.h"
#include "DatedItemTables.h"

#include "Veyrune/Sync/Domains/NoteReadStatus.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/ItemNoteRules.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QSet>
#include <QTimer>

#include <utility>

// The children of events and appointments as a pull brings them: steps,
// attendees with their removals, and notes with their authors' pictures and
// read marks.

namespace {

constexpr QStringView ServiceTag = u"[SyncService]";

} // namespace

using DatedItemLookups::distinctIds;

template <typename Kind>
void DatedItemPull<Kind>::applySteps(const QList<typename Rows::StepRow>& rows)
{
    using StepRow = typename Rows::StepRow;
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    QList<QUuid> itemIds;
    for (const StepRow& row : rows)
        itemIds.append(row.itemId);
    const QHash<QUuid, Item*> items = itemsOf(distinctIds(itemIds));
    // A new step joins its item's list, which the lists and detail screens show.
    auto rules = ApplyRules<Step, StepRow>::of(
        DatedItemTables<Kind>::steps(),
        [](const StepRow& row) {
            return std::make_unique<Step>(row.id, row.itemId, row.title, std::nullopt);
        },
        [&items](Step& step, const StepRow& row, bool created) {
            if (created) {
                if (Item* item = items.value(row.itemId))
                    Kind::attach(step, item);
            }
            Rows::applyStep(step, row);
        });
    rules.kept = [](const Step& local, const StepRow&) {
        Log::line(ServiceTag, Log::Marker::Warning,
            QStringLiteral("Skipping server update for %1 step '%2' - has local pending changes")
                .arg(DatedItemNames<Kind>::word(), local.title()));
    };
    if (std::optional<QHash<QUuid, Step*>> steps
        = localRowsOf<Step>(idsUnderHeldItems(rows), QStringLiteral("steps")))
        rules.applyTo(store, *steps, rows);
}

template <typename Kind>
void DatedItemPull<Kind>::applyAttendees(const QList<typename Rows::AttendeeRow>& rows)
{
    using AttendeeRow = typename Rows::AttendeeRow;
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    // A later reply or change on the server wins, also over an unsent local
    // change; the server's copy of this device's own upload never does, being
    // no later.
    const auto rules = ApplyRules<Attendee, AttendeeRow>::of(
        DatedItemTables<Kind>::attendees(),
        [](const AttendeeRow& row) {
            auto attendee = std::make_unique<Attendee>(
                row.id, row.itemId, row.userId, row.name, row.email, row.phone, row.mailingAddress, row.note);
            attendee->setCreatedAt(row.createdAt);
            return attendee;
        },
        [](Attendee& attendee, const AttendeeRow& row, bool) { Rows::applyAttendee(attendee, row); });
    std::optional<QHash<QUuid, Attendee*>> attendees
        = localRowsOf<Attendee>(idsUnderHeldItems(rows), QStringLiteral("attendees"));
    if (!attendees)
        return;
    // A local attendee may know its server row by an id other than its own:
    // that row updates it, never arrives as a second attendee.
    QVariantList unmatched;
    for (const AttendeeRow& row : rows) {
        if (!attendees->contains(row.id) && held(row.itemId))
            unmatched.append(QVariant::fromValue(row.id));
    }
    if (!unmatched.isEmpty()) {
        for (Attendee* attendee :
            StoreRows::where<Attendee>(store, Predicate::in(QStringLiteral("serverId"), unmatched)))
            attendees->insert(*attendee->serverId(), attendee);
    }
    rules.applyTo(store, *attendees, rows);
}

template <typename Kind>
void DatedItemPull<Kind>::removeUnlistedAttendees(
    const QList<typename Rows::AttendeeRow>& rows, const QList<QUuid>& itemIds)
{
    // Only items the server listed: of one it no longer has (or whose read
    // failed), the empty read says nothing. An item new here has only the
    // attendees this read brought.
    QVariantList covered;
    for (const QUuid& id : itemIds) {
        if (m_listedItems.contains(id) && held(id))
            covered.append(QVariant::fromValue(id));
    }
    if (covered.isEmpty())
        return;
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    UnsentChanges unsent(store);
    QSet<QUuid> listed;
    for (const auto& row : rows)
        listed.insert(row.id);
    const Predicate ofItems = Predicate::in(DatedItemNames<Kind>::itemProperty(), covered);
    for (Attendee* attendee : StoreRows::where<Attendee>(store, ofItems)) {
        // The server's row of an attendee may carry an id of its own.
        const QUuid serverId = attendee->serverId().value_or(attendee->localId());
        if (listed.contains(serverId) || listed.contains(attendee->localId()))
            continue;
        if (unsent.contains(*attendee)) {
            m_contestedAttendees.append(attendee->localId());
            continue;
        }
        Log::line(ServiceTag, Log::Marker::Deletion,
            QStringLiteral("%1 attendee '%2' is no longer on the server's list: removed")
                .arg(QLatin1String(Kind::title), attendee->name()));
        store.remove(attendee);
    }
}

template <typename Kind>
QCoro::Task<void> DatedItemPull<Kind>::settleRemovedAttendees()
{
    const QList<QUuid> contested = std::exchange(m_contestedAttendees, {});
    if (contested.isEmpty() || !m_saves.ok())
        co_return;
    // The log names a removed row by its id as the server wrote it.
    QVariantList keys;
    for (const Attendee* attendee : StoreRows::byIds<Attendee>(m_context.modelContext, contested))
        keys.append(attendee->serverId().value_or(attendee->localId()).toString(QUuid::WithoutBraces));
    std::vector<QCoro::Task<BackendResult<QList<LoggedDeletionDTO>>>> reads;
    for (qsizetype start = 0; start < keys.size(); start += SyncQueries::IdChunkSize) {
        QueryBuilder query = SyncQueries::read(
            m_context, QStringLiteral("sync_deletions"), QStringLiteral("table_name,row_key,deleted_at"));
        query.eq(QStringLiteral("table_name"), DatedItemNames<Kind>::attendees())
            .in(QStringLiteral("row_key"), keys.mid(start, SyncQueries::IdChunkSize));
        reads.push_back(query.decodeRows<LoggedDeletionDTO>());
    }
    const BackendResult<QList<LoggedDeletionDTO>> lines
        = co_await SyncQueries::allParts<LoggedDeletionDTO>(std::move(reads));
    if (!lines) {
        // Kept as they are; the server refuses a removed id, so none comes back unasked.
        logFailure(QStringLiteral("removed attendees"), lines.error());
        m_context.changedReadFailed = true;
        co_return;
    }
    QHash<QUuid, QDateTime> removedAt;
    for (const LoggedDeletionDTO& line : *lines)
        removedAt.insert(QUuid::fromString(line.rowKey), line.deletedAt);
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    UnsentChanges unsent(store);
    // Looked up again: the store may have moved on while the log was read.
    for (Attendee* attendee : StoreRows::byIds<Attendee>(store, contested)) {
        const auto removal = removedAt.constFind(attendee->serverId().value_or(attendee->localId()));
        if (removal == removedAt.cend() || !unsent.contains(*attendee))
            continue;
        if (pulledRemovalWins(unsent, *attendee, *removal)) {
            Log::line(ServiceTag, Log::Marker::Deletion,
                QStringLiteral("%1 attendee '%2' was removed on the server after its local change: removed")
                    .arg(QLatin1String(Kind::title), attendee->name()));
            store.discardRecordedChange(attendee);
            store.remove(attendee);
            continue;
        }
        Log::line(ServiceTag, Log::Marker::Warning,
            QStringLiteral("%1 attendee '%2' was changed here after its removal on the server: added again")
                .arg(QLatin1String(Kind::title), attendee->name()));
        attendee->setServerId(QUuid::createUuid());
    }
    save();
}

template <typename Kind>
QCoro::Task<void> DatedItemPull<Kind>::pullNotes(QList<typename Rows::NoteRow> rows)
{
    using NoteRow = typename Rows::NoteRow;
    const BackendResult<QHash<QUuid, QString>> pictures
        = co_await authorPictures(distinctIds(rows, &NoteRow::userId));
    if (!pictures) {
        logFailure(QStringLiteral("note authors"), pictures.error());
        co_return;
    }
    applyNotes(rows, *pictures);
    // When the user last saw each note, as this device and the others recorded it.
    const BackendResult<void> seen
        = co_await NoteReadStatus::apply(m_context, DatedItemNames<Kind>::noteReadStatus(),
            StoreRows::indexById(StoreRows::fetchAll<Note>(m_context.modelContext)));
    if (!seen)
        logFailure(QStringLiteral("note read status"), seen.error());
    // Only a read that arrived whole moves the kind's watermark, in one save
    // with the notes it covers: a failed read or save asks again from the
    // same point.
    SyncWatermark watermark(
        m_context.modelContext, m_context.defaults, QString::fromLatin1(Kind::noteWatermark));
    m_context.changes.stage(watermark);
    save();
}

template <typename Kind>
QCoro::Task<BackendResult<QHash<QUuid, QString>>> DatedItemPull<Kind>::authorPictures(QList<QUuid> authors)
{
    SyncContext& context = m_context;
    const std::function<QueryBuilder()> profiles = [&context] {
        QueryBuilder query = context.client.from(QStringLiteral("profiles"));
        query.select(QStringLiteral("id,profile_picture_url")).cancelledBy(context.cancel);
        return query;
    };
    const BackendResult<QList<ProfilePictureDTO>> pictureRows
        = co_await SyncQueries::readChunked<ProfilePictureDTO>(
            profiles, QStringLiteral("id"), std::move(authors), SyncQueries::IdChunkSize);
    if (!pictureRows)
        co_return pictureRows.error();
    QHash<QUuid, QString> pictures;
    for (const ProfilePictureDTO& profile : *pictureRows) {
        if (profile.profilePictureUrl)
            pictures.insert(profile.id, *profile.profilePictureUrl);
    }
    co_return pictures;
}

template <typename Kind>
void DatedItemPull<Kind>::applyNotes(
    const QList<typename Rows::NoteRow>& rows, const QHash<QUuid, QString>& pictures)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    QList<QUuid> itemIds;
    QList<PulledNote> notes;
    for (const typename Rows::NoteRow& row : rows) {
        itemIds.append(row.itemId);
        // The author's picture is the one their profile holds now.
        PulledNote note = pulledNote(row);
        note.authorProfilePictureUrl = pictures.contains(row.userId)
            ? std::optional<QString>(pictures.value(row.userId))
            : std::nullopt;
        notes.append(note);
    }
    const QHash<QUuid, Item*> items = StoreRows::byIds<Item>(store, itemIds);
    QList<Note*> announced;
    auto rules = itemNoteRules<Note>(
        DatedItemTables<Kind>::notes(), m_context.userId,
        [&items](const PulledNote& row) {
            const Item* item = items.value(row.itemId);
            return item && item->deletedAt();
        },
        [&items, &announced](Note& note, const PulledNote& row) {
            if (items.contains(row.itemId))
                announced.append(&note);
        },
        [](const PulledNote& row, const NoteAuthor& author) { return Kind::makeNote(row, author); });
    if (std::optional<QHash<QUuid, Note*>> local
        = localRowsOf<Note>(StoreRows::idsOf(notes), QStringLiteral("notes")))
        rules.applyTo(store, *local, notes);
    announce(announced);
}

template <typename Kind>
void DatedItemPull<Kind>::announce(const QList<Note*>& notes)
{
    if (!m_notices || notes.isEmpty())
        return;
    const QHash<QUuid, Item*> items = [&] {
        QList<QUuid> ids;
        for (const Note* note : notes)
            ids.append(Kind::itemOf(*note));
        return StoreRows::byIds<Item>(m_context.modelContext, ids);
    }();
    for (const Note* note : notes) {
        const Item* item = items.value(Kind::itemOf(*note));
        if (!item)
            continue;
        // The notice runs once the pull has moved on, with values taken now.
        QTimer::singleShot(0,
            [notices = m_notices, noteId = note->localId(), author = note->authorName(),
                title = item->title(), itemId = item->localId()] {
                notices->notifyNoteAdded(noteId, author, title, { Kind::itemKind, itemId });
            });
    }
}

template class DatedItemPull<EventKind>;
template class DatedItemPull<AppointmentKind>;
