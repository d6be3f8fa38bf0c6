#include "PartnerCalls.h"
#include "OdysseyPartnerCalls.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString active = QStringLiteral("active");
// The activity row of a nudge, naming the nudged partner as its target.
QJsonObject nudgeEvent(
    const QString& itemColumn, const QUuid& itemId, const QUuid& actor, const QUuid& target)
{
    return QJsonObject { { itemColumn, uuidText(itemId) },
        { QStringLiteral("actor_user_id"), uuidText(actor) },
        { QStringLiteral("target_user_id"), uuidText(target) },
        { QStringLiteral("type"), QStringLiteral("nudge") } };
}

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

// An activity row with its payload as a map of texts: older rows and other
// clients wrote numbers, flags and nested values there.
QJsonObject withPayloadTexts(QJsonObject row)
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
    return row;
}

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

QCoro::Task<BackendResult<void>> PartnerCalls::upsertLink(QString table, QString onConflict, QJsonObject row)
{
    const BackendResult<QJsonArray> written
        = co_await m_client.from(table).upsert(row, onConflict).select(QStringLiteral("*")).rows();
    if (!written)
        co_return written.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> PartnerCalls::addEventPartner(
    QUuid eventId, QUuid partnerUserId, QString role)
{
    co_return co_await upsertLink(QStringLiteral("event_partners"), QStringLiteral("event_id,user_id"),
        EventPartnerUpsert { eventId, partnerUserId, role, active }.toJson());
}

QCoro::Task<BackendResult<void>> PartnerCalls::addAppointmentPartner(
    QUuid appointmentId, QUuid partnerUserId, QString role)
{
    co_return co_await upsertLink(QStringLiteral("appointment_partners"),
        QStringLiteral("appointment_id,user_id"),
        AppointmentPartnerUpsert { appointmentId, partnerUserId, role, active }.toJson());
}

QCoro::Task<BackendResult<void>> PartnerCalls::removePartnerUser(
    QString table, QString itemColumn, QUuid itemId, QUuid partnerUserId)
{
    QueryBuilder removal = m_client.from(table);
    removal.remove()
        .eq(itemColumn, QVariant::fromValue(itemId))
        .eq(QStringLiteral("partner_user_id"), QVariant::fromValue(partnerUserId));
    co_return co_await DirectWrites::provedWrite(removal, table);
}

QCoro::Task<BackendResult<void>> PartnerCalls::removeTaskPartner(QUuid taskId, QUuid partnerUserId)
{
    co_return co_await removePartnerUser(
        QStringLiteral("task_partners"), QStringLiteral("task_id"), taskId, partnerUserId);
}

QCoro::Task<BackendResult<void>> PartnerCalls::removeHabitPartner(QUuid habitId, QUuid partnerUserId)
{
    co_return co_await removePartnerUser(
        QStringLiteral("habit_partners"), QStringLiteral("habit_id"), habitId, partnerUserId);
}

template <typename Row>
QCoro::Task<BackendResult<QList<Row>>> PartnerCalls::livePartnersOf(
    QString view, QString itemColumn, QUuid itemId)
{
    auto rows = co_await m_client.from(view)
                    .select(QStringLiteral("*"))
                    .eq(itemColumn, itemId)
                    .order(QStringLiteral("created_at"))
                    .template decodeRows<Row>();
    if (!rows)
        co_return rows.error();
    QList<Row> live;
    for (const Row& row : *rows) {
        if (row.status == u"active" || row.status == u"accepted")
            live.append(row);
    }
    co_return live;
}

QCoro::Task<BackendResult<QList<PartnerLinkRow>>> PartnerCalls::fetchGoalPartners(QUuid goalId)
{
    co_return co_await livePartnersOf<PartnerLinkRow>(
        QStringLiteral("v_goal_partners_detailed"), QStringLiteral("goal_id"), goalId);
}

QCoro::Task<BackendResult<QList<TaskPartnerLinkRow>>> PartnerCalls::fetchTaskPartners(QUuid taskId)
{
    co_return co_await livePartnersOf<TaskPartnerLinkRow>(
        QStringLiteral("v_task_partners_detailed"), QStringLiteral("task_id"), taskId);
}

QCoro::Task<BackendResult<QList<HabitPartnerLinkRow>>> PartnerCalls::fetchHabitPartners(QUuid habitId)
{
    co_return co_await livePartnersOf<HabitPartnerLinkRow>(
        QStringLiteral("v_habit_partners_detailed"), QStringLiteral("habit_id"), habitId);
}

QCoro::Task<BackendResult<QList<EventPartnerLinkRow>>> PartnerCalls::fetchEventPartners(QUuid eventId)
{
    co_return co_await livePartnersOf<EventPartnerLinkRow>(
        QStringLiteral("v_event_partners_detailed"), QStringLiteral("event_id"), eventId);
}

QCoro::Task<BackendResult<QList<AppointmentPartnerLinkRow>>> PartnerCalls::fetchAppointmentPartners(
    QUuid appointmentId)
{
    co_return co_await livePartnersOf<AppointmentPartnerLinkRow>(
        QStringLiteral("v_appointment_partners_detailed"), QStringLiteral("appointment_id"), appointmentId);
}

template <typename Row>
QCoro::Task<BackendResult<QList<Row>>> PartnerCalls::activityOf(
    QString table, QString itemColumn, QUuid itemId, int limit)
{
    const BackendResult<QJsonArray> rows
        = co_await m_client.from(table)
              .select(QStringLiteral("*"))
              .eq(itemColumn, itemId)
              .order(QStringLiteral("created_at"), QueryBuilder::Order::Descending)
              .limit(limit)
              .rows();
    if (!rows)
        co_return rows.error();
    QList<Row> events;
    for (const QJsonValue& value : *rows) {
        Result<Row> event = Row::fromJson(withPayloadTexts(value.toObject()));
        if (event)
            events.append(std::move(event).value());
        else
            Log::line(u"[Sync][ERROR]", {},
                QStringLiteral("Skipped a row of %1: %2").arg(table, event.error().message));
    }
    co_return events;
}

QCoro::Task<BackendResult<QList<PartnerEventRow>>> PartnerCalls::fetchGoalPartnerEvents(
    QUuid goalId, int limit)
{
    co_return co_await activityOf<PartnerEventRow>(
        QStringLiteral("goal_partner_events"), QStringLiteral("goal_id"), goalId, limit);
}

QCoro::Task<BackendResult<QList<EventPartnerEventRow>>> PartnerCalls::fetchEventPartnerEvents(
    QUuid eventId, int limit)
{
    co_return co_await activityOf<EventPartnerEventRow>(
        QStringLiteral("event_partner_events"), QStringLiteral("event_id"), eventId, limit);
}

QCoro::Task<BackendResult<QList<AppointmentPartnerEventRow>>> PartnerCalls::fetchAppointmentPartnerEvents(
    QUuid appointmentId, int limit)
{
    co_return co_await activityOf<AppointmentPartnerEventRow>(
        QStringLiteral("appointment_partner_events"), QStringLiteral("appointment_id"), appointmentId, limit);
}

QCoro::Task<BackendResult<void>> PartnerCalls::logPartnerEvent(
    QUuid goalId, std::optional<QUuid> targetUserId)
{
    const QJsonObject params
        = LogPartnerEventParams { goalId, QStringLiteral("nudge"), targetUserId, {} }.toJson();
    const BackendResult<QJsonValue> answer
        = co_await m_client.rpc(QStringLiteral("log_partner_event"), params);
    if (!answer)
        co_return answer.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> PartnerCalls::removePartner(
    QString table, QString itemColumn, QUuid itemId, QUuid partnerUserId)
{
    if (!DirectWrites::signedInUser(m_client))
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    QueryBuilder removal = m_client.from(table);
    removal.remove().eq(itemColumn, itemId).eq(QStringLiteral("user_id"), partnerUserId);
    co_return co_await DirectWrites::provedWrite(removal, table);
}

QCoro::Task<BackendResult<void>> PartnerCalls::nudge(QString itemColumn, QUuid itemId, QUuid partnerUserId)
{
    const std::optional<QUuid> user = DirectWrites::signedInUser(m_client);
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    // "event_id" -> "event_partner_events" …
    const QString events = itemColumn.chopped(3) + QStringLiteral("_partner_events");
    co_return co_await insertOne(events, nudgeEvent(itemColumn, itemId, *user, partnerUserId));
}

QCoro::Task<BackendResult<QUuid>> PartnerCalls::inviteGoalPartner(
    QUuid goalId, std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    co_return co_await invite(QStringLiteral("create_partner_invite"), QStringLiteral("p_goal_id"), goalId,
        std::move(email), userId, std::move(role));
}

QCoro::Task<BackendResult<QUuid>> PartnerCalls::inviteTaskPartner(
    QUuid taskId, std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    co_return co_await invite(QStringLiteral("create_task_partner_invite"), QStringLiteral("p_task_id"),
        taskId, std::move(email), userId, std::move(role));
}

QCoro::Task<BackendResult<QUuid>> PartnerCalls::inviteHabitPartner(
    QUuid habitId, std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    co_return co_await invite(QStringLiteral("create_habit_partner_invite"), QStringLiteral("p_habit_id"),
        habitId, std::move(email), userId, std::move(role));
}

QCoro::Task<BackendResult<QUuid>> PartnerCalls::invite(QString function, QString itemKey, QUuid itemId,
    std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    QJsonObject params { { itemKey, uuidText(itemId) },
        { QStringLiteral("p_invitee_email"), email ? QJsonValue(*email) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("p_role"), role }, { QStringLiteral("p_expires_in_days"), InviteExpiresInDays } };
    if (userId)
        params.insert(QStringLiteral("p_invitee_user_id"), uuidText(*userId));
    const BackendResult<QJsonValue> answer = co_await m_client.rpc(function, params);
    if (!answer)
        co_return answer.error();
    const auto id = answer->isString() ? RecordCoding::parseUuid(answer->toString()) : std::nullopt;
    if (!id)
        co_return BackendError::decoding(function + QStringLiteral(" answered no invitation id"));
    co_return *id;
}

QCoro::Task<BackendResult<void>> PartnerCalls::removeGoalPartner(QUuid goalId, QUuid partnerUserId)
{
    // Held before the request: the calls may be gone when it answers.
    const SyncNow afterRemoval = m_afterGoalRemoval;
    const BackendResult<void> removed = co_await removePartnerUser(
        QStringLiteral("goal_partners"), QStringLiteral("goal_id"), goalId, partnerUserId);
    if (removed && afterRemoval)
        co_await afterRemoval();
    co_return removed;
}

QCoro::Task<BackendResult<void>> PartnerCalls::removeEventPartner(QUuid eventId, QUuid partnerUserId)
{
    co_return co_await removePartner(
        QStringLiteral("event_partners"), QStringLiteral("event_id"), eventId, partnerUserId);
}

QCoro::Task<BackendResult<void>> PartnerCalls::removeAppointmentPartner(
    QUuid appointmentId, QUuid partnerUserId)
{
    co_return co_await removePartner(QStringLiteral("appointment_partners"), QStringLiteral("appointment_id"),
        appointmentId, partnerUserId);
}

QCoro::Task<BackendResult<void>> PartnerCalls::upsertGoalPartner(
    QUuid goalId, QUuid partnerUserId, QString role)
{
    co_return co_await upsertLink(QStringLiteral("goal_partners"), QStringLiteral("goal_id,partner_user_id"),
        GoalPartnerUpsert { goalId, partnerUserId, role, active }.toJson());
}

QCoro::Task<BackendResult<void>> PartnerCalls::add(
    ItemKind kind, QUuid itemId, QUuid partnerUserId, QString role)
{
    switch (kind) {
    case ItemKind::goal:
        co_return co_await upsertGoalPartner(itemId, partnerUserId, role);
    case ItemKind::task:
        co_return co_await addTaskPartner(itemId, partnerUserId, role);
    case ItemKind::habit:
        co_return co_await addHabitPartner(itemId, partnerUserId, role);
    case ItemKind::event:
        co_return co_await addEventPartner(itemId, partnerUserId, role);
    case ItemKind::appointment:
        co_return co_await addAppointmentPartner(itemId, partnerUserId, role);
    case ItemKind::odyssey:
        co_return co_await OdysseyPartnerCalls(m_client).addOdysseyPartner(itemId, partnerUserId, role);
    case ItemKind::reminder:
        break;
    }
    co_return DirectWrites::refusedFor(kind, QStringLiteral("partner link"));
}

QCoro::Task<BackendResult<void>> PartnerCalls::remove(ItemKind kind, QUuid itemId, QUuid partnerUserId)
{
    switch (kind) {
    case ItemKind::goal:
        co_return co_await removeGoalPartner(itemId, partnerUserId);
    case ItemKind::task:
        co_return co_await removeTaskPartner(itemId, partnerUserId);
    case ItemKind::event:
        co_return co_await removeEventPartner(itemId, partnerUserId);
    case ItemKind::appointment:
        co_return co_await removeAppointmentPartner(itemId, partnerUserId);
    case ItemKind::habit:
        co_return co_await removeHabitPartner(itemId, partnerUserId);
    case ItemKind::odyssey:
        co_return co_await OdysseyPartnerCalls(m_client).removeOdysseyPartner(itemId, partnerUserId);
    case ItemKind::reminder:
        break;
    }
    co_return DirectWrites::refusedFor(kind, QStringLiteral("partner link"));
}
