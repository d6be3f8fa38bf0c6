#include "PartnerCalls.h"

#include "DirectWrites.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Platform/Backend/BackendClient.h"

namespace {

const QString active = QStringLiteral("active");

} // namespace

QCoro::Task<BackendResult<void>> PartnerCalls::insertOne(QString table, QJsonObject row)
{
    const BackendResult<QJsonValue> result = co_await m_client.from(table).insert(row).execute();
    if (!result)
        co_return result.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> PartnerCalls::addTaskPartner(QUuid taskId, QUuid partnerUserId, QString role)
{
    co_return co_await insertOne(
        QStringLiteral("task_partners"), TaskPartnerInsert { taskId, partnerUserId, role, active }.toJson());
}

QCoro::Task<BackendResult<void>> PartnerCalls::addHabitPartner(
    QUuid habitId, QUuid partnerUserId, QString role)
{
    co_return co_await insertOne(QStringLiteral("habit_partners"),
        HabitPartnerInsert { habitId, partnerUserId, role, active }.toJson());
}

QCoro::Task<BackendResult<void>> PartnerCalls::addEventPartner(
    QUuid eventId, QUuid partnerUserId, QString role)
{
    const BackendResult<QJsonArray> written
        = co_await m_client.from(QStringLiteral("event_partners"))
              .upsert(EventPartnerUpsert { eventId, partnerUserId, role, active }.toJson(),
                  QStringLiteral("event_id,user_id"))
              .rows();
    if (!written)
        co_return written.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> PartnerCalls::removeTaskPartner(QUuid taskId, QUuid partnerUserId)
{
    QueryBuilder removal = m_client.from(QStringLiteral("task_partners"));
    removal.remove()
        .eq(QStringLiteral("task_id"), QVariant::fromValue(taskId))
        .eq(QStringLiteral("partner_user_id"), QVariant::fromValue(partnerUserId));
    co_return co_await DirectWrites::provedWrite(removal, QStringLiteral("task_partners"));
}
