#include "GoalDetailCalls.h"

#include "DirectWrites.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <QJsonArray>
#include <QJsonObject>

QCoro::Task<BackendResult<void>> GoalDetailCalls::writeTargetDuration(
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
    update.update(values).eq(QStringLiteral("id"), QVariant::fromValue(goalId));
    co_return co_await DirectWrites::provedWrite(update, QStringLiteral("goals"));
}

QCoro::Task<BackendResult<int>> GoalDetailCalls::softDeleteGoalApp(QUuid appId, QUuid userId)
{
    const QString now = RecordCoding::dateText(Clock::now());
    // Built outside the request chain: GCC 12 cannot compile a braced list
    // temporary inside a coroutine's co_await expression.
    QJsonObject deleted;
    deleted.insert(QStringLiteral("deleted_at"), now);
    deleted.insert(QStringLiteral("updated_at"), now);
    const BackendResult<QJsonArray> updated = co_await m_client.from(QStringLiteral("goal_apps"))
                                                  .update(deleted)
                                                  .eq(QStringLiteral("id"), QVariant::fromValue(appId))
                                                  .eq(QStringLiteral("user_id"), QVariant::fromValue(userId))
                                                  .select(QStringLiteral("id"))
                                                  .rows();
    if (!updated)
        co_return updated.error();
    co_return int(updated->size());
}
