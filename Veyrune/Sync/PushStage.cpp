#include "PushStage.h"

#include "RecordFields.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QJsonArray>

namespace {

QString conflictKey(const QJsonObject& json, const QStringList& columns)
{
    QStringList parts;
    parts.reserve(columns.size());
    for (const QString& column : columns) {
        const QJsonValue value = json.value(column);
        parts.append(value.isString() ? value.toString().toUpper() : value.toVariant().toString());
    }
    return parts.join(u'|');
}

QJsonArray jsonOf(const QList<PushRow>& rows)
{
    QJsonArray array;
    for (const PushRow& row : rows)
        array.append(row.json);
    return array;
}

QCoro::Task<BackendResult<QJsonValue>> upsert(SyncContext& context, const PushStage& stage, QJsonArray rows)
{
    return context.client.from(stage.table)
        .upsert(rows, stage.onConflict)
        .cancelledBy(context.cancel)
        .execute();
}

// A row whose model moved on while it was under way stays pending: the server
// holds an older version than the store.
bool unchangedSinceSent(const PushRow& row)
{
    return row.model && RecordFields::updatedAtOf(*row.model) == row.updatedAt;
}

void confirmRow(const PushStage& stage, const PushRow& row, PushOutcome& outcome)
{
    if (!unchangedSinceSent(row))
        return;
    if (stage.confirm)
        stage.confirm(*row.model);
    else
        row.model->setValueForKey(u"pending", false);
    outcome.confirmed.append(row.model);
}

void logFailure(const PushStage& stage, const BackendError& error)
{
    Log::write(stage.failureLine + u' ' + error.description());
}

void settleRefused(const PushStage& stage, const PushRow& row, PushOutcome& outcome)
{
    Log::line(u"[Sync]", Log::Marker::Warning,
        QStringLiteral("%1 refused row %2 (row-level security, 42501): not retried, no longer pending")
            .arg(stage.table, row.json.value(QStringLiteral("id")).toString()));
    confirmRow(stage, row, outcome);
}

// A refused batch names no row, so each row goes again alone to find the ones
// the user may not write; the others are stored or stay pending as usual.
QCoro::Task<void> isolateRefusedRows(
    SyncContext& context, const PushStage& stage, const QList<PushRow>& rows, PushOutcome& outcome)
{
    for (const PushRow& row : rows) {
        QJsonArray single;
        single.append(row.json);
        const BackendResult<QJsonValue> result = co_await upsert(context, stage, single);
        if (result)
            confirmRow(stage, row, outcome);
        else if (result.error().isRowLevelSecurity())
            settleRefused(stage, row, outcome);
        else if (!outcome.error) {
            outcome.error = result.error();
            logFailure(stage, result.error());
        }
    }
}

} // namespace

QList<PushRow> PushStage::onePerConflictKey(const QList<PushRow>& rows, const QString& onConflict)
{
    const QStringList columns = onConflict.isEmpty() ? QStringList { QStringLiteral("id") }
                                                     : onConflict.split(u',', Qt::SkipEmptyParts);
    QHash<QString, qsizetype> positionByKey;
    QList<PushRow> kept;
    kept.reserve(rows.size());
    for (const PushRow& row : rows) {
        const QString key = conflictKey(row.json, columns);
        const auto found = positionByKey.constFind(key);
        if (found == positionByKey.constEnd()) {
            positionByKey.insert(key, kept.size());
            kept.append(row);
        } else if (row.updatedAt > kept[*found].updatedAt) {
            kept[*found] = row;
        }
    }
    return kept;
}

QCoro::Task<PushOutcome> PushStage::run(SyncContext& context, QList<PushRow> rows) const
{
    PushOutcome outcome;
    if (rows.isEmpty())
        co_return outcome;
    if (context.isCancelled()) {
        outcome.error = BackendError::cancelled();
        co_return outcome;
    }
    const QList<PushRow> batch = onePerConflictKey(rows, onConflict);
    outcome.sent = int(batch.size());
    context.rowsSent += outcome.sent;
    const BackendResult<QJsonValue> result = co_await upsert(context, *this, jsonOf(batch));
    if (result) {
        for (const PushRow& row : batch)
            confirmRow(*this, row, outcome);
        co_return outcome;
    }
    const BackendError& error = result.error();
    if (settleRefusedRows && error.isRowLevelSecurity()) {
        if (batch.size() == 1)
            settleRefused(*this, batch.front(), outcome);
        else
            co_await isolateRefusedRows(context, *this, batch, outcome);
        co_return outcome;
    }
    outcome.error = error;
    logFailure(*this, error);
    co_return outcome;
}
