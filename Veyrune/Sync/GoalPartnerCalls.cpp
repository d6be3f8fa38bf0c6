#include "GoalPartnerCalls.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonValue payloadText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value;
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        return number == double(qint64(number)) ? QString::number(qint64(number))
                                                : QString::number(number, 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QJsonValue::Null;
}

} // namespace

Result<PartnerEventRow> GoalPartnerCalls::decodeEvent(QJsonObject row)
{
    const QJsonValue payload = row.value(QStringLiteral("payload"));
    if (payload.isObject()) {
        QJsonObject texts;
        const QJsonObject values = payload.toObject();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QJsonValue text = payloadText(it.value());
            if (!text.isNull())
                texts.insert(it.key(), text);
        }
        row.insert(QStringLiteral("payload"), texts);
    } else if (!payload.isNull() && !payload.isUndefined()) {
        row.insert(QStringLiteral("payload"), QJsonValue::Null);
    }
    return PartnerEventRow::fromJson(row);
}

QCoro::Task<BackendResult<QList<PartnerLinkRow>>> GoalPartnerCalls::fetchGoalPartners(QUuid goalId)
{
    auto rows = co_await m_client.from(QStringLiteral("v_goal_partners_detailed"))
                    .select(QStringLiteral("*"))
                    .eq(QStringLiteral("goal_id"), QVariant::fromValue(goalId))
                    .order(QStringLiteral("created_at"))
                    .decodeRows<PartnerLinkRow>();
    if (!rows)
        co_return rows.error();
    QList<PartnerLinkRow> live;
    for (const PartnerLinkRow& row : *rows) {
        if (row.status == u"active" || row.status == u"accepted")
            live.append(row);
    }
    co_return live;
}

QCoro::Task<BackendResult<QList<PartnerEventRow>>> GoalPartnerCalls::fetchGoalPartnerEvents(
    QUuid goalId, int limit)
{
    const auto rows
        = co_await m_client.from(QStringLiteral("goal_partner_events"))
              .select(QStringLiteral("*"))
              .eq(QStringLiteral("goal_id"), QVariant::fromValue(goalId))
              .order(QStringLiteral("created_at"), QueryBuilder::Order::Descending, QueryBuilder::Nulls::Last)
              .limit(limit)
              .rows();
    if (!rows)
        co_return rows.error();
    QList<PartnerEventRow> events;
    for (const QJsonValue& value : *rows) {
        Result<PartnerEventRow> event = decodeEvent(value.toObject());
        if (event)
            events.append(std::move(event).value());
        else
            Log::line(u"[Sync][ERROR]", {},
                QStringLiteral("Skipped a goal partner event: ") + event.error().message);
    }
    co_return events;
}

QCoro::Task<BackendResult<QUuid>> GoalPartnerCalls::invite(
    QUuid goalId, std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    QJsonObject params { { QStringLiteral("p_goal_id"), uuidText(goalId) },
        { QStringLiteral("p_invitee_email"), email ? QJsonValue(*email) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("p_role"), role }, { QStringLiteral("p_expires_in_days"), InviteExpiresInDays } };
    if (userId)
        params.insert(QStringLiteral("p_invitee_user_id"), uuidText(*userId));
    const BackendResult<QJsonValue> answer
        = co_await m_client.rpc(QStringLiteral("create_partner_invite"), params);
    if (!answer)
        co_return answer.error();
    const auto id = answer->isString() ? RecordCoding::parseUuid(answer->toString()) : std::nullopt;
    if (!id)
        co_return BackendError::decoding(QStringLiteral("create_partner_invite answered no invitation id"));
    co_return *id;
}

QCoro::Task<BackendResult<void>> GoalPartnerCalls::nudge(QUuid goalId, QUuid targetUserId)
{
    const QJsonObject params { { QStringLiteral("p_goal_id"), uuidText(goalId) },
        { QStringLiteral("p_type"), QStringLiteral("nudge") },
        { QStringLiteral("p_target_user_id"), uuidText(targetUserId) },
        { QStringLiteral("p_payload"), QJsonObject() } };
    const BackendResult<QJsonValue> answer
        = co_await m_client.rpc(QStringLiteral("log_partner_event"), params);
    if (!answer)
        co_return answer.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> GoalPartnerCalls::removeGoalPartner(QUuid goalId, QUuid partnerUserId)
{
    const BackendResult<QJsonArray> removed
        = co_await m_client.from(QStringLiteral("goal_partners"))
              .remove()
              .eq(QStringLiteral("goal_id"), QVariant::fromValue(goalId))
              .eq(QStringLiteral("partner_user_id"), QVariant::fromValue(partnerUserId))
              .select()
              .rows();
    if (!removed)
        co_return removed.error();
    if (removed->isEmpty())
        co_return BackendError::decoding(QStringLiteral("Removing the goal partner touched no row"));
    co_return BackendResult<void> {};
}
