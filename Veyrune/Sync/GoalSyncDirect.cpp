#include "GoalSyncDirect.h"

#include "GoalUploadRows.h"
#include "PushStage.h"

#include "Veyrune/Backend/RemoteGoalCatalogRecords.h"
#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QJsonArray>

namespace {

const QString active = QStringLiteral("active");

QJsonArray jsonOf(const QList<PushRow>& rows)
{
    QJsonArray array;
    for (const PushRow& row : rows)
        array.append(row.json);
    return array;
}

// One request with every row, asking the written rows back and counting those
// that read as the table's record.
template <typename Returned>
QCoro::Task<BackendResult<int>> upsertReturningCount(
    BackendClient& client, QString table, QString onConflict, QList<PushRow> rows)
{
    if (rows.isEmpty())
        co_return 0;
    const QList<PushRow> batch = PushStage::onePerConflictKey(rows, onConflict);
    const BackendResult<QList<Returned>> written = co_await client.from(table)
                                                       .upsert(jsonOf(batch), onConflict)
                                                       .select()
                                                       .template decodeRows<Returned>();
    if (!written)
        co_return written.error();
    co_return int(written->size());
}

QCoro::Task<BackendResult<void>> insertOne(BackendClient& client, QString table, QJsonObject row)
{
    const BackendResult<QJsonValue> result = co_await client.from(table).insert(row).execute();
    if (!result)
        co_return result.error();
    co_return BackendResult<void> {};
}

BackendError noRowTouched(const QString& what)
{
    return BackendError::decoding(QStringLiteral("%1 touched no row").arg(what));
}

} // namespace

namespace GoalSyncDirect {

QCoro::Task<BackendResult<int>> upsertCategories(
    BackendClient& client, QList<LocalCategory*> categories, QUuid userId)
{
    QList<PushRow> rows;
    for (LocalCategory* category : categories)
        rows.append({ GoalUploadRows::categoryUploadRow(*category, userId).toJson(), nullptr,
            category->updatedAt().value_or(QDateTime()) });
    co_return co_await upsertReturningCount<RemoteCategoryDTO>(
        client, QStringLiteral("categories"), QStringLiteral("id"), rows);
}

QCoro::Task<BackendResult<int>> upsertTags(BackendClient& client, QList<LocalTag*> tags, QUuid userId)
{
    QList<PushRow> rows;
    for (LocalTag* tag : tags)
        rows.append({ GoalUploadRows::tagUploadRow(*tag, userId).toJson(), nullptr,
            tag->updatedAt().value_or(QDateTime()) });
    co_return co_await upsertReturningCount<RemoteTagDTO>(
        client, QStringLiteral("tags"), QStringLiteral("id"), rows);
}

QCoro::Task<BackendResult<int>> upsertEntityTypeColors(
    BackendClient& client, QList<LocalEntityTypeColor*> colors, QUuid userId)
{
    QList<PushRow> rows;
    for (LocalEntityTypeColor* color : colors)
        rows.append({ GoalUploadRows::entityTypeColorUploadRow(*color, userId).toJson(), nullptr,
            color->updatedAt() });
    co_return co_await upsertReturningCount<RemoteEntityTypeColorDTO>(
        client, QStringLiteral("entity_type_colors"), QStringLiteral("user_id,entity_type"), rows);
}

QCoro::Task<BackendResult<void>> addTaskPartner(
    BackendClient& client, QUuid taskId, QUuid partnerUserId, QString role)
{
    co_return co_await insertOne(client, QStringLiteral("task_partners"),
        TaskPartnerInsert { taskId, partnerUserId, role, active }.toJson());
}

QCoro::Task<BackendResult<void>> addHabitPartner(
    BackendClient& client, QUuid habitId, QUuid partnerUserId, QString role)
{
    co_return co_await insertOne(client, QStringLiteral("habit_partners"),
        HabitPartnerInsert { habitId, partnerUserId, role, active }.toJson());
}

QCoro::Task<BackendResult<void>> addEventPartner(
    BackendClient& client, QUuid eventId, QUuid partnerUserId, QString role)
{
    const BackendResult<QJsonArray> written
        = co_await client.from(QStringLiteral("event_partners"))
              .upsert(EventPartnerUpsert { eventId, partnerUserId, role, active }.toJson(),
                  QStringLiteral("event_id,user_id"))
              .rows();
    if (!written)
        co_return written.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> removeTaskPartner(BackendClient& client, QUuid taskId, QUuid partnerUserId)
{
    const BackendResult<QJsonArray> removed
        = co_await client.from(QStringLiteral("task_partners"))
              .remove()
              .eq(QStringLiteral("task_id"), QVariant::fromValue(taskId))
              .eq(QStringLiteral("partner_user_id"), QVariant::fromValue(partnerUserId))
              .rows();
    if (!removed)
        co_return removed.error();
    if (removed->isEmpty())
        co_return noRowTouched(QStringLiteral("Removing the task partner"));
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> softDeleteTaskStep(BackendClient& client, QUuid stepId)
{
    const BackendResult<QJsonArray> updated = co_await client.from(QStringLiteral("task_steps"))
                                                  .update(SoftDelete::at(Clock::now()).toJson())
                                                  .eq(QStringLiteral("id"), QVariant::fromValue(stepId))
                                                  .select()
                                                  .rows();
    BackendResult<void> outcome;
    if (!updated)
        outcome = updated.error();
    else if (updated->isEmpty())
        outcome = noRowTouched(QStringLiteral("The soft deletion"));
    if (!outcome)
        Log::write(QStringLiteral("[Sync][ERROR] Soft-delete task step %1: %2")
                       .arg(RecordCoding::uuidText(stepId), outcome.error().description()));
    co_return outcome;
}

} // namespace GoalSyncDirect
