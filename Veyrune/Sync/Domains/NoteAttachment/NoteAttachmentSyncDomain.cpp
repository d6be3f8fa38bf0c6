#include "NoteAttachmentSyncDomain.h"

#include "NoteAttachmentTables.h"

#include "NoteAttachmentRows.h"
#include "Veyrune/Sync/Engine/LocalChanges.h"
#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/PushRun.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"

#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

class AttachmentPush : public PushRun
{
public:
    explicit AttachmentPush(SyncContext& context)
        : PushRun(context)
    { }

    QCoro::Task<BackendResult<void>> run()
    {
        QList<Table<AttachmentPush>> tables { &AttachmentPush::pushAttachments };
        co_return co_await runTables(*this, tables);
    }

private:
    QCoro::Task<void> pushAttachments()
    {
        const auto changes
            = LocalChanges<LocalNoteAttachment>::read(m_context.modelContext, m_context.sweepPendingRows);
        QList<PushRow> rows;
        for (LocalNoteAttachment* attachment : std::as_const(changes.rows)) {
            if (attachment->userId() == m_context.userId)
                rows.append(PushStage::rowOf(
                    *attachment, NoteAttachmentRows::uploadRow(*attachment), changes.recordOf(attachment)));
        }
        co_await pushChanged(
            { NoteAttachmentTables::attachments(), QStringLiteral("[Sync][ERROR] Upsert note attachments:") },
            changes, rows);
    }
};

template <typename Note>
void collectIds(ModelContext& store, QList<QUuid>& ids)
{
    const auto notes = store.fetch(FetchDescriptor<Note> {});
    for (const Note* note : notes ? *notes : QList<Note*> {})
        ids.append(note->localId());
}

// The notes whose files the last whole read brought, as one value: a note
// new here (an item shared later brings notes whose files were stamped long
// ago, which the question does not name) changes it.
QString digestOf(QList<QUuid> noteIds)
{
    std::sort(noteIds.begin(), noteIds.end());
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QUuid& id : std::as_const(noteIds))
        digest.addData(id.toRfc4122());
    return QString::fromLatin1(digest.result().toHex());
}

const QString ReadForKey = QStringLiteral("noteAttachmentsReadFor");

} // namespace

QString NoteAttachmentSyncDomain::name() const
{
    return QStringLiteral("note attachments");
}

SyncedTables NoteAttachmentSyncDomain::tables() const
{
    return NoteAttachmentTables::all();
}

QCoro::Task<BackendResult<void>> NoteAttachmentSyncDomain::push(SyncContext& context)
{
    AttachmentPush run(context);
    co_return co_await run.run();
}

QCoro::Task<Result<void>> NoteAttachmentSyncDomain::pull(SyncContext& context)
{
    if (context.isCancelled())
        co_return Result<void> {};
    PulledSaves saves(context.modelContext, QStringLiteral("The pulled note files"));
    // Every kind's notes are in by now: files of notes that left go too.
    if (NoteAttachmentRows::removeOrphans(context.modelContext, context.userId) && !saves.save())
        co_return saves.result();
    QList<QUuid> noteIds;
    collectIds<LocalTaskNote>(context.modelContext, noteIds);
    collectIds<LocalHabitNote>(context.modelContext, noteIds);
    collectIds<LocalEventNote>(context.modelContext, noteIds);
    collectIds<LocalAppointmentNote>(context.modelContext, noteIds);
    collectIds<LocalOdysseyNote>(context.modelContext, noteIds);
    if (noteIds.isEmpty())
        co_return Result<void> {};
    const QString readFor = digestOf(noteIds);
    if (!SyncQueries::mayHaveChanged(context, QLatin1StringView("note_attachments"))
        && context.defaults.string(ReadForKey, QString()) == readFor)
        co_return Result<void> {};
    const std::function<QueryBuilder()> query = [&context] {
        QueryBuilder read = context.client.from(QStringLiteral("note_attachments"));
        read.select(QStringLiteral("*")).cancelledBy(context.cancel);
        return read;
    };
    // A whole read that failed holds the watermark.
    const auto rows = SyncQueries::bounded(context,
        co_await SyncQueries::readChunked<RemoteNoteAttachmentDTO>(
            query, QStringLiteral("note_id"), noteIds, SyncQueries::IdChunkSize));
    if (context.isCancelled())
        co_return Result<void> {};
    if (!rows) {
        Log::write(QStringLiteral("[Sync][ERROR] Fetch note attachments: ") + rows.error().description());
        co_return Result<void> {};
    }
    NoteAttachmentRows::apply(context.modelContext, *rows);
    if (saves.save())
        context.defaults.set(ReadForKey, readFor);
    co_return saves.result();
}
