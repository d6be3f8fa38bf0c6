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

// "goal", "task" …: the kind's word in the server's partner tables, from
// the column that names its item ("goal_id").
QString wordOf(const char* itemColumn)
{
    return QString::fromLatin1(itemColumn).chopped(3);
}

} // namespace

QCoro::Task<BackendResult<void>> PartnerCalls::insertOne(QString table, QJsonObject row)
{
    const BackendResult<QJsonValue> result = co_await m_client.from(table).insert(row).execute();
    if (!result)
        co_return result.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> PartnerCalls::upsertLink(QString table, QString onConflict, QJsonObject row)
{
    const BackendResult<QJsonArray> written
        = co_await m_client.from(table).upsert(row, onConflict).select(QStringLiteral("*")).rows();
    if (!written)
        co_return written.error();
    co_return BackendResult<void> {};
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

QCoro::Task<BackendResult<void>> PartnerCalls::removePartner(
    QString table, QString itemColumn, QUuid itemId, QUuid partnerUserId)
{
    if (!DirectWrites::signedInUser(m_client))
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    QueryBuilder removal = m_client.from(table);
    removal.remove().eq(itemColumn, itemId).eq(QStringLiteral("user_id"), partnerUserId);
    co_return co_await DirectWrites::provedWrite(removal, table);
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

template <ItemKind Kind>
QCoro::Task<BackendResult<QList<PartnerLinkRowFor<Kind>>>> PartnerCalls::fetchPartners(QUuid itemId)
{
    const QString column = QString::fromLatin1(PartnerItemColumn<Kind>);
    co_return co_await livePartnersOf<PartnerLinkRowFor<Kind>>(
        QStringLiteral("v_%1_partners_detailed").arg(wordOf(PartnerItemColumn<Kind>)), column, itemId);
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

template <ItemKind Kind>
QCoro::Task<BackendResult<QList<PartnerEventRowFor<Kind>>>> PartnerCalls::fetchActivity(
    QUuid itemId, int limit)
{
    const QString column = QString::fromLatin1(PartnerItemColumn<Kind>);
    co_return co_await activityOf<PartnerEventRowFor<Kind>>(
        wordOf(PartnerItemColumn<Kind>) + QStringLiteral("_partner_events"), column, itemId, limit);
}

QCoro::Task<BackendResult<void>> PartnerCalls::nudge(
    ItemKind kind, QUuid itemId, std::optional<QUuid> partnerUserId)
{
    if (kind == ItemKind::goal) {
        const QJsonObject params
            = LogPartnerEventParams { itemId, QStringLiteral("nudge"), partnerUserId, {} }.toJson();
        const BackendResult<QJsonValue> answer
            = co_await m_client.rpc(QStringLiteral("log_partner_event"), params);
        if (!answer)
            co_return answer.error();
        co_return BackendResult<void> {};
    }
    if ((kind != ItemKind::event && kind != ItemKind::appointment) || !partnerUserId)
        co_return DirectWrites::refusedFor(kind, QStringLiteral("partner nudge"));
    const std::optional<QUuid> user = DirectWrites::signedInUser(m_client);
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
    const char* column = kind == ItemKind::event ? ItemKey::event : ItemKey::appointment;
    co_return co_await insertOne(wordOf(column) + QStringLiteral("_partner_events"),
        nudgeEvent(QString::fromLatin1(column), itemId, *user, *partnerUserId));
}

QCoro::Task<BackendResult<QUuid>> PartnerCalls::invite(
    ItemKind kind, QUuid itemId, std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    // The goal's function is the first one's, named before the others came.
    QString function;
    QString itemKey;
    switch (kind) {
    case ItemKind::goal:
        function = QStringLiteral("create_partner_invite");
        itemKey = QStringLiteral("p_goal_id");
        break;
    case ItemKind::task:
        function = QStringLiteral("create_task_partner_invite");
        itemKey = QStringLiteral("p_task_id");
        break;
    case ItemKind::habit:
        function = QStringLiteral("create_habit_partner_invite");
        itemKey = QStringLiteral("p_habit_id");
        break;
    case ItemKind::event:
    case ItemKind::appointment:
    case ItemKind::odyssey:
    case ItemKind::reminder:
        co_return DirectWrites::refusedFor(kind, QStringLiteral("partner invitation"));
    }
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

QCoro::Task<BackendResult<void>> PartnerCalls::add(
    ItemKind kind, QUuid itemId, QUuid partnerUserId, QString role)
{
    switch (kind) {
    case ItemKind::goal:
        co_return co_await upsertLink(QStringLiteral("goal_partners"),
            QStringLiteral("goal_id,partner_user_id"),
            GoalPartnerUpsert { itemId, partnerUserId, role, active }.toJson());
    case ItemKind::task:
        co_return co_await insertOne(QStringLiteral("task_partners"),
            TaskPartnerInsert { itemId, partnerUserId, role, active }.toJson());
    case ItemKind::habit:
        co_return co_await insertOne(QStringLiteral("habit_partners"),
            HabitPartnerInsert { itemId, partnerUserId, role, active }.toJson());
    case ItemKind::event:
        co_return co_await upsertLink(QStringLiteral("event_partners"), QStringLiteral("event_id,user_id"),
            EventPartnerUpsert { itemId, partnerUserId, role, active }.toJson());
    case ItemKind::appointment:
        co_return co_await upsertLink(QStringLiteral("appointment_partners"),
            QStringLiteral("appointment_id,user_id"),
            AppointmentPartnerUpsert { itemId, partnerUserId, role, active }.toJson());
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
        co_return co_await removePartnerUser(
            QStringLiteral("task_partners"), QStringLiteral("task_id"), itemId, partnerUserId);
    case ItemKind::habit:
        co_return co_await removePartnerUser(
            QStringLiteral("habit_partners"), QStringLiteral("habit_id"), itemId, partnerUserId);
    case ItemKind::event:
        co_return co_await removePartner(
            QStringLiteral("event_partners"), QStringLiteral("event_id"), itemId, partnerUserId);
    case ItemKind::appointment:
        co_return co_await removePartner(
            QStringLiteral("appointment_partners"), QStringLiteral("appointment_id"), itemId, partnerUserId);
    case ItemKind::odyssey:
        co_return co_await OdysseyPartnerCalls(m_client).removeOdysseyPartner(itemId, partnerUserId);
    case ItemKind::reminder:
        break;
    }
    co_return DirectWrites::refusedFor(kind, QStringLiteral("partner link"));
}

template QCoro::Task<BackendResult<QList<PartnerLinkRowFor<ItemKind::goal>>>>
    PartnerCalls::fetchPartners<ItemKind::goal>(QUuid);
template QCoro::Task<BackendResult<QList<PartnerLinkRowFor<ItemKind::task>>>>
    PartnerCalls::fetchPartners<ItemKind::task>(QUuid);
template QCoro::Task<BackendResult<QList<PartnerLinkRowFor<ItemKind::habit>>>>
    PartnerCalls::fetchPartners<ItemKind::habit>(QUuid);
template QCoro::Task<BackendResult<QList<PartnerLinkRowFor<ItemKind::event>>>>
    PartnerCalls::fetchPartners<ItemKind::event>(QUuid);
template QCoro::Task<BackendResult<QList<PartnerLinkRowFor<ItemKind::appointment>>>>
    PartnerCalls::fetchPartners<ItemKind::appointment>(QUuid);
template QCoro::Task<BackendResult<QList<PartnerEventRowFor<ItemKind::goal>>>>
PartnerCalls::fetchActivity<ItemKind::goal>(QUuid, int);
template QCoro::Task<BackendResult<QList<PartnerEventRowFor<ItemKind::event>>>>
PartnerCalls::fetchActivity<ItemKind::event>(QUuid, int);
template QCoro::Task<BackendResult<QList<PartnerEventRowFor<ItemKind::appointment>>>>
PartnerCalls::fetchActivity<ItemKind::appointment>(QUuid, int);
