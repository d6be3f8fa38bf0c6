#include "PartnerCalls.h"
#include "OdysseyPartnerCalls.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/ItemFamily.h"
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

template <typename Table>
QString columnOf()
{
    return QString::fromLatin1(Table::itemColumn);
}

// "goal_partners": the links.
template <typename Table>
QString tableOf()
{
    return wordOf(Table::itemColumn) + QStringLiteral("_partners");
}

// "goal_partner_events": the activity.
template <typename Table>
QString activityTableOf()
{
    return wordOf(Table::itemColumn) + QStringLiteral("_partner_events");
}

} // namespace

QCoro::Task<void> PartnerCalls::sendItemsNow()
{
    if (m_sendAtOnce)
        co_await m_sendAtOnce();
}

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
    using Table = PartnerTable<ItemFamily<Kind>>;
    co_return co_await livePartnersOf<PartnerLinkRowFor<Kind>>(
        QStringLiteral("v_%1_partners_detailed").arg(wordOf(Table::itemColumn)), columnOf<Table>(), itemId);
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
    using Table = PartnerTable<ItemFamily<Kind>>;
    static_assert(Table::activity != PartnerActivity::None);
    co_return co_await activityOf<PartnerEventRowFor<Kind>>(
        activityTableOf<Table>(), columnOf<Table>(), itemId, limit);
}

QCoro::Task<BackendResult<void>> PartnerCalls::nudge(
    ItemKind kind, QUuid itemId, std::optional<QUuid> partnerUserId)
{
    return visitFamily(kind, [&](auto family) { return nudgeOn<decltype(family)>(itemId, partnerUserId); });
}

template <typename Family>
QCoro::Task<BackendResult<void>> PartnerCalls::nudgeOn(QUuid itemId, std::optional<QUuid> partnerUserId)
{
    using Table = PartnerTable<Family>;
    if constexpr (Table::activity == PartnerActivity::None) {
        co_return DirectWrites::refusedFor(Family::kind, QStringLiteral("partner nudge"));
    } else if constexpr (Table::activity == PartnerActivity::LoggedByFunction) {
        const QJsonObject params
            = LogPartnerEventParams { itemId, QStringLiteral("nudge"), partnerUserId, {} }.toJson();
        const BackendResult<QJsonValue> answer
            = co_await m_client.rpc(QStringLiteral("log_partner_event"), params);
        if (!answer)
            co_return answer.error();
        co_return BackendResult<void> {};
    } else {
        if (!partnerUserId)
            co_return DirectWrites::refusedFor(Family::kind, QStringLiteral("partner nudge"));
        const std::optional<QUuid> user = m_client.auth().currentUserId();
        if (!user)
            co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
        co_return co_await insertOne(
            activityTableOf<Table>(), nudgeEvent(columnOf<Table>(), itemId, *user, *partnerUserId));
    }
}

QCoro::Task<BackendResult<QUuid>> PartnerCalls::invite(
    ItemKind kind, QUuid itemId, std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    return visitFamily(
        kind, [&](auto family) { return inviteTo<decltype(family)>(itemId, email, userId, role); });
}

template <typename Family>
QCoro::Task<BackendResult<QUuid>> PartnerCalls::inviteTo(
    QUuid itemId, std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    using Table = PartnerTable<Family>;
    if constexpr (Table::inviteFunction.isEmpty()) {
        co_return DirectWrites::refusedFor(Family::kind, QStringLiteral("partner invitation"));
    } else {
        const QString function = Table::inviteFunction.toString();
        QJsonObject params { { QStringLiteral("p_") + columnOf<Table>(), uuidText(itemId) },
            { QStringLiteral("p_invitee_email"), email ? QJsonValue(*email) : QJsonValue(QJsonValue::Null) },
            { QStringLiteral("p_role"), role },
            { QStringLiteral("p_expires_in_days"), InviteExpiresInDays } };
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
}

QCoro::Task<BackendResult<void>> PartnerCalls::add(
    ItemKind kind, QUuid itemId, QUuid partnerUserId, QString role)
{
    return visitFamily(
        kind, [&](auto family) { return addTo<decltype(family)>(itemId, partnerUserId, role); });
}

template <typename Family>
QCoro::Task<BackendResult<void>> PartnerCalls::addTo(QUuid itemId, QUuid partnerUserId, QString role)
{
    using Table = PartnerTable<Family>;
    if constexpr (Table::keeper == PartnerKeeper::OdysseyCalls) {
        co_return co_await OdysseyPartnerCalls(m_client).addOdysseyPartner(itemId, partnerUserId, role);
    } else if constexpr (Table::keeper == PartnerKeeper::None) {
        co_return DirectWrites::refusedFor(Family::kind, QStringLiteral("partner link"));
    } else {
        const QJsonObject link = typename Table::Link { itemId, partnerUserId, role, active }.toJson();
        if constexpr (Table::upsertsLink)
            co_return co_await upsertLink(
                tableOf<Table>(), columnOf<Table>() + u',' + Table::partnerColumn.toString(), link);
        else
            co_return co_await insertOne(tableOf<Table>(), link);
    }
}

QCoro::Task<BackendResult<void>> PartnerCalls::remove(ItemKind kind, QUuid itemId, QUuid partnerUserId)
{
    return visitFamily(
        kind, [&](auto family) { return removeFrom<decltype(family)>(itemId, partnerUserId); });
}

template <typename Family>
QCoro::Task<BackendResult<void>> PartnerCalls::removeFrom(QUuid itemId, QUuid partnerUserId)
{
    using Table = PartnerTable<Family>;
    if constexpr (Table::keeper == PartnerKeeper::OdysseyCalls) {
        co_return co_await OdysseyPartnerCalls(m_client).removeOdysseyPartner(itemId, partnerUserId);
    } else if constexpr (Table::keeper == PartnerKeeper::None) {
        co_return DirectWrites::refusedFor(Family::kind, QStringLiteral("partner link"));
    } else {
        if (Table::removalNeedsSignIn && !m_client.auth().currentUserId())
            co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user"));
        // Held before the request: the calls may be gone when it answers.
        const SyncNow afterRemoval = Table::removalChangesSharing ? m_afterGoalRemoval : SyncNow {};
        const QString table = tableOf<Table>();
        QueryBuilder removal = m_client.from(table);
        removal.remove().eq(columnOf<Table>(), itemId).eq(Table::partnerColumn.toString(), partnerUserId);
        const BackendResult<void> removed = co_await DirectWrites::provedWrite(removal, table);
        if (removed && afterRemoval)
            co_await afterRemoval();
        co_return removed;
    }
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
