#include "OdysseyPush.h"

#include "OdysseyTables.h"

#include "Veyrune/Sync/Engine/LocalChanges.h"
#include "Veyrune/Sync/Engine/OwnerDeletion.h"
#include "Veyrune/Sync/Engine/PushStage.h"
#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Backend/OdysseyRecords.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

PushStage stageOf(const SyncedTable& table)
{
    PushStage stage { table, QStringLiteral("[Sync][ERROR] Upsert %1:").arg(table.name) };
    stage.rowsMayBeOthers = true;
    // A membership or note whose odyssey the server lacks holds no other back.
    stage.isolateRowFailures = true;
    return stage;
}

// The owner's id, and no creation time: the model keeps none, and the
// server's own stands.
const RecordFields::ColumnNames& serverCreationTime()
{
    static const RecordFields::ColumnNames columns { "created_at" };
    return columns;
}

// Whose odyssey it is: the owner a shared copy names, the user's otherwise.
QUuid ownerOf(const LocalOdyssey& odyssey, const QUuid& userId)
{
    return odyssey.odysseyOwnerId().value_or(userId);
}

OdysseyDTO odysseyRow(const LocalOdyssey& odyssey, const QUuid& ownerId)
{
    static const RecordFields::Renames renames { { "description", "desc" } };
    static const RecordFields::ColumnNames computed { "user_id", "created_at" };
    OdysseyDTO row = RecordFields::readRecord<OdysseyDTO>(odyssey, renames, computed);
    row.user_id = ownerId;
    return row;
}

OdysseyItemDTO itemRow(const LocalOdysseyItem& item)
{
    return RecordFields::readRecord<OdysseyItemDTO>(item);
}

// A note's owner is its author: the user for the user's own notes.
OdysseyNoteDTO noteRow(const LocalOdysseyNote& note, const QUuid& userId)
{
    static const RecordFields::ColumnNames computed { "user_id", "author_user_id" };
    OdysseyNoteDTO row = RecordFields::readRecord<OdysseyNoteDTO>(note, {}, computed);
    row.user_id = userId;
    row.author_user_id = userId;
    return row;
}

template <typename Model>
QCoro::Task<PushOutcome> pushTable(
    SyncContext& context, const PushStage& stage, const LocalChanges<Model>& changes, QList<PushRow> rows)
{
    PushOutcome outcome = co_await stage.runWithDeletions(
        context, std::move(rows), Model::entityDescription(), changes.deletions);
    saveInBackground(context.modelContext, u"[Sync]",
        QStringLiteral("The accepted %1 rows").arg(Model::entityDescription().name()));
    co_return outcome;
}

bool isTransferFailure(const PushOutcome& outcome)
{
    return outcome.error && outcome.error->isUrlError();
}

} // namespace

namespace OdysseyPush {

QCoro::Task<BackendResult<void>> run(SyncContext& context)
{
    if (context.userId.isNull())
        co_return BackendResult<void> {};
    ModelContext& store = context.modelContext;
    const QUuid user = context.userId;

    const auto odysseys = LocalChanges<LocalOdyssey>::read(store, context.sweepPendingRows);
    QList<PushRow> odysseyRows;
    for (LocalOdyssey* odyssey : odysseys.rows) {
        const QUuid owner = ownerOf(*odyssey, user);
        if (OwnerDeletion::keptLocal(context, *odyssey, owner, odysseys.recordOf(odyssey)))
            continue;
        odysseyRows.append(PushStage::rowOf(
            *odyssey, odysseyRow(*odyssey, owner), odysseys.recordOf(odyssey), &serverCreationTime()));
    }
    PushOutcome outcome
        = co_await pushTable(context, stageOf(OdysseyTables::odysseys()), odysseys, odysseyRows);
    if (isTransferFailure(outcome))
        co_return *outcome.error;

    const auto items = LocalChanges<LocalOdysseyItem>::read(store, context.sweepPendingRows);
    QList<PushRow> itemRows;
    for (LocalOdysseyItem* item : items.rows)
        itemRows.append(PushStage::rowOf(*item, itemRow(*item), items.recordOf(item)));
    outcome = co_await pushTable(context, stageOf(OdysseyTables::memberships()), items, itemRows);
    if (isTransferFailure(outcome))
        co_return *outcome.error;

    const auto notes = LocalChanges<LocalOdysseyNote>::read(store, context.sweepPendingRows);
    QList<PushRow> noteRows;
    for (LocalOdysseyNote* note : notes.rows) {
        // Someone else's note is theirs: uploading it here would claim it.
        if (note->authorUserId() && *note->authorUserId() != user)
            continue;
        noteRows.append(PushStage::rowOf(*note, noteRow(*note, user), notes.recordOf(note)));
    }
    outcome = co_await pushTable(context, stageOf(OdysseyTables::notes()), notes, noteRows);
    if (isTransferFailure(outcome))
        co_return *outcome.error;
    co_return BackendResult<void> {};
}

} // namespace OdysseyPush
