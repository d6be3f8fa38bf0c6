#include "SyncChanges.h"
#include "SyncWatermark.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

SyncChanges::SyncChanges(std::optional<QJsonObject> answer, std::optional<qint64> since, qint64 horizon)
    : m_answer(std::move(answer))
    , m_since(since)
    , m_horizon(horizon)
{ }

QCoro::Task<SyncChanges> SyncChanges::ask(
    BackendClient& client, std::optional<qint64> since, QUuid userId, CancellationToken cancel)
{
    const QJsonObject params { { QStringLiteral("p_since"), since ? QJsonValue(*since) : QJsonValue() },
        { QStringLiteral("p_user_id"), uuidText(userId) } };
    const BackendResult<QJsonValue> answer
        = co_await client.rpc(QStringLiteral("sync_changes"), params, cancel);
    const QJsonValue horizon
        = answer && answer->isObject() ? answer->toObject().value(QStringLiteral("horizon")) : QJsonValue();
    if (!horizon.isDouble()) {
        if (!answer || !answer.error().isCancelled())
            Log::line(u"[SyncService]", Log::Marker::Warning,
                QStringLiteral("Could not ask what changed, reading everything: %1")
                    .arg(answer ? QStringLiteral("no horizon in the answer") : answer.error().description()));
        co_return SyncChanges();
    }
    // A full pull's answer names no table: every read goes out.
    co_return SyncChanges(
        since ? std::optional<QJsonObject>(answer->toObject()) : std::nullopt, since, horizon.toInteger());
}

bool SyncChanges::mayHaveRows(QLatin1StringView table) const
{
    if (!m_answer)
        return true;
    // A table the answer does not name is read.
    const QJsonValue value = m_answer->value(table);
    return !value.isBool() || value.toBool();
}

bool SyncChanges::mayHaveRowsSince(QLatin1StringView table, std::optional<qint64> since) const
{
    if (!since || !m_since || *since < *m_since)
        return true;
    return mayHaveRows(table);
}

std::optional<QJsonArray> SyncChanges::carriedRows(QLatin1StringView table, std::optional<qint64> since) const
{
    if (!m_answer || !since || since != m_since)
        return std::nullopt;
    const QJsonValue rows = m_answer->value(QLatin1StringView("rows")).toObject().value(table);
    if (!rows.isArray())
        return std::nullopt;
    return rows.toArray();
}

void SyncChanges::advance(SyncWatermark& watermark) const
{
    if (m_horizon)
        watermark.advance(*m_horizon);
}

void SyncChanges::stage(SyncWatermark& watermark) const
{
    if (m_horizon)
        watermark.stage(*m_horizon);
}
