#include "PushStage.h"

#include "PushCensus.h"
#include "PushRefusals.h"
#include "RecordFields.h"
#include "SyncQueries.h"

#include "Veyrune/Backend/JsonRows.h"
#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/LinkKey.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/TextLimits.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QJsonArray>

#include <deque>

namespace {

// The rows' ids, as the keys of a table whose conflict target is "id".
QList<QByteArray> idsOf(const QList<PushRow>& rows)
{
    QList<QByteArray> ids;
    ids.reserve(rows.size());
    for (const PushRow& row : rows)
        ids.append(row.keys.uuid(QLatin1StringView("id")).value_or(QUuid()).toRfc4122());
    return ids;
}

// A key column's value as the server compares it: ids in any letter case.
void appendKeyPart(QByteArray& key, const JsonRows::Value& value)
{
    key += char('0' + int(value.type));
    if (value.type == JsonRows::Type::String && value.text.size() == 36) {
        if (const QUuid id = QUuid::fromString(QLatin1StringView(value.text)); !id.isNull()) {
            key += id.toRfc4122();
            return;
        }
    }
    key += value.text.toByteArray();
}

// The rows' conflict keys, read back from their text: a conflict target may
// name any column of a row.
QList<QByteArray> conflictKeys(const QList<PushRow>& rows, const QByteArrayList& columns)
{
    QList<QByteArray> keys;
    keys.reserve(rows.size());
    JsonRows parsed(PushStage::bodyOf(rows));
    while (parsed.next()) {
        QByteArray key;
        for (const QByteArray& column : columns) {
            for (const JsonRows::Member& member : parsed.members()) {
                if (member.key == column) {
                    appendKeyPart(key, member.value);
                    break;
                }
            }
            key += '|';
        }
        keys.append(key);
    }
    return keys;
}

QCoro::Task<BackendResult<QJsonValue>> upsert(
    SyncContext& context, const PushStage& stage, QList<PushRow> rows)
{
    return context.client.from(stage.table)
        .upsertText(PushStage::bodyOf(rows), stage.onConflict)
        .cancelledBy(context.cancel)
        .execute();
}

// A row whose model moved on while it was under way stays pending: the server
// holds an older version than the store. (Models without a change time rely on
// their change record's version alone.)
bool unchangedSinceSent(const PushRow& row)
{
    if (!row.model)
        return false;
    return row.model->entity().indexOf(u"updatedAt") < 0
        || RecordFields::updatedAtOf(*row.model) == row.updatedAt;
}

// Clearing the upload state is the sync's own bookkeeping, not a local edit.
void confirmRow(SyncContext& context, const PushStage& stage, const PushRow& row, PushOutcome& outcome)
{
    if (!unchangedSinceSent(row))
        return;
    UnrecordedChanges unrecorded(context.modelContext);
    if (stage.confirm)
        stage.confirm(*row.model);
    else if (row.model->entity().indexOf(u"pending") >= 0)
        row.model->setValueForKey(u"pending", false);
    if (row.record)
        context.modelContext.acceptChanges(row.model->entity(), { *row.record });
    if (context.refusals)
        context.refusals->accept(stage.table, row);
    outcome.confirmed.append(row.model);
}

// Texts longer than the server keeps (a row made before the program held
// its fields to the limits) go cut rather than have the row refused.
void logCutTexts(const PushStage& stage, const QList<PushRow>& rows)
{
    for (const PushRow& row : rows) {
        for (const char* column : row.cut)
            Log::line(u"[Sync]", Log::Marker::Warning,
                QStringLiteral(
                    "%1 row %2: its %3 is longer than the server keeps and goes cut to %4 characters")
                    .arg(stage.table, row.keys.value(QLatin1StringView("id")).toString(),
                        QLatin1StringView(column))
                    .arg(TextLimits::ofColumn(QLatin1StringView(column))));
    }
}

void logFailure(const PushStage& stage, const BackendError& error)
{
    Log::write(stage.failureLine + u' ' + error.description());
}

// An answer that refuses what was sent, not the moment it was sent at (an
// expired session, a busy server, too many requests): sent again unchanged,
// the same rows are refused again.
bool refusesWhatWasSent(const BackendError& error)
{
    return error.isHttp() && error.httpStatus >= 400 && error.httpStatus < 500 && error.httpStatus != 401
        && error.httpStatus != 408 && error.httpStatus != 429;
}

// A refused row is never taken for sent: it stays pending with what it
// holds, which exists nowhere else, and its refusal is kept with the reason
// for the question before a sign-out. It goes again at the next sync.
void keepRefused(SyncContext& context, const PushStage& stage, const PushRow& row, const BackendError& error)
{
    if (context.refusals)
        context.refusals->refuse(stage.table, row, error);
}

// Whether a refused batch may have been refused for one row's content, not
// for the request as a whole: a text too long, a row another user owns (on
// stages whose rows may be someone else's), or any refusal of what was sent
// on stages that isolate rows.
bool refusedForARow(const PushStage& stage, const BackendError& error)
{
    if (error.isTextTooLong() || (stage.rowsMayBeOthers && error.isRowLevelSecurity()))
        return true;
    return stage.isolateRowFailures && refusesWhatWasSent(error);
}

// A refused batch names no row, so each row goes again alone to find the ones
// the server will not take; the others are stored as usual.
QCoro::Task<void> sendRowByRow(
    SyncContext& context, const PushStage& stage, const QList<PushRow>& rows, PushOutcome& outcome)
{
    for (const PushRow& row : rows) {
        if (context.isCancelled()) {
            outcome.error = BackendError::cancelled();
            co_return;
        }
        QList<PushRow> single;
        single.append(row);
        const BackendResult<QJsonValue> result = co_await upsert(context, stage, single);
        if (result) {
            confirmRow(context, stage, row, outcome);
            continue;
        }
        const BackendError& error = result.error();
        if (refusesWhatWasSent(error))
            keepRefused(context, stage, row, error);
        if (error.isTextTooLong() || (stage.rowsMayBeOthers && error.isRowLevelSecurity()))
            continue;
        if (!outcome.error)
            outcome.error = error;
        if (stage.reportRowFailure)
            co_await stage.reportRowFailure(context, row, error);
        else
            Log::write(QStringLiteral("%1 %2: %3")
                           .arg(stage.failureLine, row.keys.value(QLatin1StringView("id")).toString(),
                               error.description()));
        // Without a connection the rest would only wait out their own time-outs.
        if (error.isUrlError())
            co_return;
    }
}

// One upsert of a batch's piece, then the upload state of its rows. The
// answer is the failure of the request as a whole; none when every row was
// stored, or the piece was one row refused for what it holds, or the rows
// went again alone (their refusals are in `outcome`).
QCoro::Task<std::optional<BackendError>> sendPiece(
    SyncContext& context, const PushStage& stage, QList<PushRow> piece, PushOutcome& outcome)
{
    const BackendResult<QJsonValue> result = co_await upsert(context, stage, piece);
    if (result) {
        for (const PushRow& row : piece)
            confirmRow(context, stage, row, outcome);
        co_return std::nullopt;
    }
    const BackendError& error = result.error();
    if (refusedForARow(stage, error) && piece.size() > 1) {
        co_await sendRowByRow(context, stage, piece, outcome);
        co_return std::nullopt;
    }
    if (refusesWhatWasSent(error)) {
        for (const PushRow& row : piece)
            keepRefused(context, stage, row, error);
        if (refusedForARow(stage, error))
            co_return std::nullopt;
    }
    co_return error;
}

using PieceTask = QCoro::Task<std::optional<BackendError>>;

// Waits for the oldest piece in flight; its failure is kept when it is the first.
QCoro::Task<void> awaitOldest(std::deque<PieceTask>& inFlight, std::optional<BackendError>& failure)
{
    PieceTask oldest = std::move(inFlight.front());
    inFlight.pop_front();
    const std::optional<BackendError> error = co_await oldest;
    if (error && !failure)
        failure = error;
}

} // namespace

void PushStage::keepLocal(SyncContext& context, PersistentModel& model, std::optional<ChangeRecord> record)
{
    UnrecordedChanges unrecorded(context.modelContext);
    if (model.entity().indexOf(u"pending") >= 0)
        model.setValueForKey(u"pending", false);
    if (record)
        context.modelContext.acceptChanges(model.entity(), { *record });
}

const QVariant* PushRowKeys::find(QLatin1StringView column) const
{
    for (const auto& [name, value] : m_values) {
        if (QLatin1StringView(name) == column)
            return &value;
    }
    return nullptr;
}

QJsonValue PushRowKeys::value(QLatin1StringView column) const
{
    const QVariant* found = find(column);
    if (!found || !found->isValid())
        return QJsonValue(QJsonValue::Undefined);
    switch (found->typeId()) {
    case QMetaType::Nullptr:
        return QJsonValue(QJsonValue::Null);
    case QMetaType::QUuid:
        return uuidText(found->toUuid());
    case QMetaType::QDateTime:
        return RecordCoding::dateText(found->toDateTime());
    case QMetaType::Bool:
        return found->toBool();
    case QMetaType::LongLong:
        return found->toLongLong();
    case QMetaType::Double:
        return found->toDouble();
    default:
        return found->toString();
    }
}

std::optional<QUuid> PushRowKeys::uuid(QLatin1StringView column) const
{
    const QVariant* found = find(column);
    if (found && found->typeId() == QMetaType::QUuid)
        return found->toUuid();
    if (found && found->typeId() == QMetaType::QString)
        return QUuid::fromString(found->toString());
    return std::nullopt;
}

const RecordFields::ColumnNames& PushRowKeys::picked()
{
    static const RecordFields::ColumnNames columns { "id", "user_id", "goal_id", "tag_id", "category_id",
        "entity_type", "step_id", "title", "start_date", "pending", "deleted_at" };
    return columns;
}

QByteArray PushStage::bodyOf(const QList<PushRow>& rows)
{
    qsizetype size = 2;
    for (const PushRow& row : rows)
        size += row.text.size() + 1;
    QByteArray body;
    body.reserve(size);
    body += '[';
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            body += ',';
        body += rows[i].text;
    }
    body += ']';
    return body;
}

QList<PushRow> PushStage::onePerConflictKey(const QList<PushRow>& rows, const QString& onConflict)
{
    QByteArrayList columns = onConflict.toLatin1().split(',');
    columns.removeAll(QByteArray());
    const QList<QByteArray> keys
        = columns.isEmpty() || columns == QByteArrayList { "id" } ? idsOf(rows) : conflictKeys(rows, columns);
    QHash<QByteArray, qsizetype> positionByKey;
    QList<PushRow> kept;
    kept.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PushRow& row = rows[i];
        const auto found = positionByKey.constFind(keys.value(i));
        if (found == positionByKey.constEnd()) {
            positionByKey.insert(keys.value(i), kept.size());
            kept.append(row);
        } else if (row.updatedAt > kept[*found].updatedAt) {
            kept[*found] = row;
        }
    }
    return kept;
}

PushStage::Deletion PushStage::deletionOf(SyncedTable::Removal removal)
{
    switch (removal) {
    case SyncedTable::Removal::Marked:
        return Deletion::Soft;
    case SyncedTable::Removal::Timed:
        return Deletion::Timed;
    case SyncedTable::Removal::Outright:
    case SyncedTable::Removal::ByFunction:
        break;
    }
    return Deletion::Hard;
}

void PushStage::fillRemovalColumn(QList<PushRow>& rows)
{
    for (PushRow& row : rows) {
        if (!row.keys.value(QLatin1StringView("deleted_at")).isUndefined() || !row.text.endsWith('}'))
            continue;
        row.text.insert(
            row.text.size() - 1, row.text.size() > 2 ? ",\"deleted_at\":null" : "\"deleted_at\":null");
    }
}

QCoro::Task<PushOutcome> PushStage::run(SyncContext& context, QList<PushRow> rows) const
{
    PushOutcome outcome;
    if (rows.isEmpty())
        co_return outcome;
    if (deletion == Deletion::Soft)
        fillRemovalColumn(rows);
    if (context.isCancelled()) {
        outcome.error = BackendError::cancelled();
        co_return outcome;
    }
    const QList<PushRow> batch = onePerConflictKey(rows, onConflict);
    if (context.census) {
        context.census->countRows(table, batch, context.refusals);
        co_return outcome;
    }
    outcome.sent = int(batch.size());
    context.rowsSent += outcome.sent;
    logCutTexts(*this, batch);
    // The pieces go side by side, so the server stores one while the next
    // travels and this device clears what the last one stored. After a lost
    // connection or a cancel no further piece goes: each would only wait for
    // its own time-out.
    std::deque<PieceTask> inFlight;
    std::optional<BackendError> failure;
    const auto connectionLost = [&] {
        return (failure && failure->isUrlError()) || (outcome.error && outcome.error->isUrlError());
    };
    const SyncContext::PushPieces& pieces = context.pushPieces;
    qsizetype start = 0;
    while (start < batch.size()) {
        if (qsizetype(inFlight.size()) >= pieces.requestsInFlight)
            co_await awaitOldest(inFlight, failure);
        if (context.isCancelled() || connectionLost())
            break;
        inFlight.push_back(sendPiece(context, *this, batch.mid(start, pieces.rowsPerRequest), outcome));
        start += pieces.rowsPerRequest;
    }
    while (!inFlight.empty())
        co_await awaitOldest(inFlight, failure);
    if (!failure && !outcome.error && start < batch.size())
        failure = BackendError::cancelled();
    if (failure) {
        outcome.error = failure;
        logFailure(*this, *failure);
    }
    co_return outcome;
}

QCoro::Task<BackendResult<void>> PushStage::deleteChunk(SyncContext& context, QList<ChangeRecord> chunk) const
{
    if (deletion == Deletion::Timed)
        co_return co_await removeByTime(context, std::move(chunk));
    QueryBuilder query = context.client.from(table);
    if (deletion == Deletion::Soft)
        query.update(SoftDelete::at(chunk.front().removedAt.toUTC()).toJson());
    else
        query.remove();
    QList<QUuid> ids;
    for (const ChangeRecord& record : chunk)
        ids.append(record.key.toUuid());
    query.in(QStringLiteral("id"), SyncQueries::idValues(ids));
    context.rowsSent += int(chunk.size());
    const BackendResult<QJsonValue> result = co_await query.cancelledBy(context.cancel).execute();
    if (!result)
        co_return result.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> PushStage::removeByTime(
    SyncContext& context, QList<ChangeRecord> chunk) const
{
    QJsonObject params { { QStringLiteral("p_table"), table },
        { QStringLiteral("p_removed_at"), RecordCoding::dateText(chunk.front().removedAt.toUTC()) } };
    QString function = QStringLiteral("remove_rows");
    if (chunk.front().key.typeId() == QMetaType::QUuid) {
        QJsonArray ids;
        for (const ChangeRecord& record : std::as_const(chunk))
            ids.append(uuidText(record.key.toUuid()));
        params.insert(QStringLiteral("p_ids"), ids);
    } else {
        // A link goes alone, named by its item and the tag or category it names.
        const QList<QUuid> ids = LinkKey::parse(chunk.front().key.toString());
        params.insert(QStringLiteral("p_parent_id"), uuidText(ids.value(0)));
        params.insert(QStringLiteral("p_target_id"), uuidText(ids.value(1)));
        function = QStringLiteral("remove_link");
    }
    context.rowsSent += int(chunk.size());
    const BackendResult<QJsonValue> answer = co_await context.client.rpc(function, params, context.cancel);
    if (!answer)
        co_return answer.error();
    co_return BackendResult<void> {};
}

QList<QList<ChangeRecord>> PushStage::chunksOf(QList<ChangeRecord> deletions, qsizetype size)
{
    std::stable_sort(deletions.begin(), deletions.end(),
        [](const ChangeRecord& a, const ChangeRecord& b) { return a.removedAt < b.removedAt; });
    QList<QList<ChangeRecord>> chunks;
    for (const ChangeRecord& record : std::as_const(deletions)) {
        if (chunks.isEmpty() || chunks.back().size() >= size
            || chunks.back().front().removedAt != record.removedAt)
            chunks.append(QList<ChangeRecord> {});
        chunks.back().append(record);
    }
    return chunks;
}

QCoro::Task<PushOutcome> PushStage::deleteRows(
    SyncContext& context, const EntityDescription& entity, QList<ChangeRecord> deletions) const
{
    PushOutcome outcome;
    if (context.census) {
        context.census->countDeletions(table, deletions.size());
        co_return outcome;
    }
    // Rows known here by their id go by "id", in chunks; link rows, known by
    // their ids together, one by one (they are few: a tag taken off a goal).
    const bool byId = !deletions.isEmpty() && deletions.front().key.typeId() == QMetaType::QUuid;
    const qsizetype keyColumns = onConflict.split(u',', Qt::SkipEmptyParts).size();
    const qsizetype chunkSize = byId ? SyncQueries::IdChunkSize : 1;
    for (const QList<ChangeRecord>& chunk : chunksOf(std::move(deletions), chunkSize)) {
        if (context.isCancelled()) {
            outcome.error = BackendError::cancelled();
            co_return outcome;
        }
        if (!byId && LinkKey::parse(chunk.front().key.toString()).size() != keyColumns) {
            // No key of this table: nothing the server could hold.
            context.modelContext.acceptChanges(entity, chunk);
            continue;
        }
        BackendResult<void> result = co_await deleteChunk(context, chunk);
        if (!result && rowsMayBeOthers && result.error().isRowLevelSecurity()) {
            // A deletion the user may not make (another user's row) is
            // settled like a refused upload; a refused chunk names no row,
            // so each goes again alone.
            result = co_await settleRefusedDeletions(context, entity, chunk);
        }
        if (!result) {
            outcome.error = result.error();
            Log::line(u"[Sync][ERROR]", {},
                QStringLiteral("Delete %1: %2").arg(table, result.error().description()));
            co_return outcome;
        }
        outcome.sent += int(chunk.size());
        context.modelContext.acceptChanges(entity, chunk);
    }
    co_return outcome;
}

QCoro::Task<PushOutcome> PushStage::runWithDeletions(SyncContext& context, QList<PushRow> rows,
    const EntityDescription& entity, QList<ChangeRecord> deletions) const
{
    PushOutcome outcome = co_await run(context, std::move(rows));
    if (deletions.isEmpty() || (outcome.error && outcome.error->isUrlError()))
        co_return outcome;
    const PushOutcome removed = co_await deleteRows(context, entity, std::move(deletions));
    outcome.sent += removed.sent;
    if (!outcome.error)
        outcome.error = removed.error;
    co_return outcome;
}

QCoro::Task<BackendResult<void>> PushStage::settleRefusedDeletions(
    SyncContext& context, const EntityDescription& entity, QList<ChangeRecord> chunk) const
{
    for (const ChangeRecord& record : chunk) {
        const QList<ChangeRecord> alone { record };
        const BackendResult<void> single = co_await deleteChunk(context, alone);
        if (!single && !single.error().isRowLevelSecurity())
            co_return single.error();
        if (!single)
            Log::line(u"[Sync]", Log::Marker::Warning,
                QStringLiteral("%1 refused the deletion of %2 (row-level security, 42501): not retried")
                    .arg(table, record.key.toString()));
        context.modelContext.acceptChanges(entity, { record });
    }
    co_return BackendResult<void> {};
}
