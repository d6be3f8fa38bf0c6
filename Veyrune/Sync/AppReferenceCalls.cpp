#include "AppReferenceCalls.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

QCoro::Task<BackendResult<void>> AppReferenceCalls::deleteGoalApp(LocalGoalAppRef* link)
{
    const QUuid id = link->localId();
    if (!m_client.auth().currentUserId())
        co_return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
    m_store.remove(link);
    co_return co_await deleteLink(LocalGoalAppRef::entityDescription(), id, QStringLiteral("goal_apps"), true,
        QStringLiteral("deleteGoalApp error: "));
}

QCoro::Task<BackendResult<void>> AppReferenceCalls::deleteHabitApp(LocalHabitApp* link)
{
    const QUuid id = link->localId();
    if (!m_client.auth().currentUserId())
        co_return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
    m_store.remove(link);
    co_return co_await deleteLink(
        LocalHabitApp::entityDescription(), id, QStringLiteral("habit_apps"), false, {});
}

QCoro::Task<BackendResult<void>> AppReferenceCalls::deleteLink(
    const EntityDescription& entity, QUuid id, QString table, bool byUser, QString failureLine)
{
    // Saved first: the deletion is recorded and waits for the server from now on.
    if (const Result<void> saved = m_store.save(); !saved) {
        BackendError error;
        error.message = QStringLiteral("The store could not be saved: ") + saved.error().message;
        co_return error;
    }
    QueryBuilder update = m_client.from(table);
    update.update(SoftDelete::at(Clock::now().toUTC()).toJson()).eq(QStringLiteral("id"), id);
    if (byUser)
        update.eq(QStringLiteral("user_id"), *m_client.auth().currentUserId());
    // A link that never reached the server changes no row, and is gone all the same.
    const BackendResult<QJsonValue> sent = co_await update.execute();
    if (!sent) {
        if (!failureLine.isEmpty())
            Log::write(failureLine + sent.error().description());
        co_return sent.error();
    }
    const Result<QList<ChangeRecord>> records = m_store.recordedChanges(entity);
    for (const ChangeRecord& record : records ? *records : QList<ChangeRecord> {}) {
        if (record.deleted && record.key.toUuid() == id)
            m_store.acceptChanges(entity, { record });
    }
    // The server has the deletion; a lost save leaves the record for the next push, which finds nothing.
    saveInBackground(
        m_store, u"[Sync]", QStringLiteral("The accepted deletion of app link %1").arg(uuidText(id)));
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> AppReferenceCalls::writeGoalTargetDuration(
    QUuid goalId, std::optional<TargetDuration> target, QDateTime changedAt)
{
    QJsonObject values { { QStringLiteral("target_duration_value"), QJsonValue::Null },
        { QStringLiteral("target_duration_unit"), QJsonValue::Null },
        { QStringLiteral("target_duration_per"), QJsonValue::Null },
        { QStringLiteral("updated_at"), RecordCoding::dateText(changedAt) } };
    if (target) {
        values[QStringLiteral("target_duration_value")] = target->value;
        values[QStringLiteral("target_duration_unit")] = Duration::rawValue(target->unit);
        values[QStringLiteral("target_duration_per")] = Duration::rawValue(target->per);
    }
    QueryBuilder update = m_client.from(QStringLiteral("goals"));
    update.update(values).eq(QStringLiteral("id"), goalId);
    // Held before the request: the calls may be gone when it answers.
    const SyncNow afterwards = m_afterTargetDuration;
    BackendResult<void> written = co_await DirectWrites::provedWrite(update, QStringLiteral("goals"));
    if (afterwards)
        co_await afterwards();
    co_return written;
}
