#include "TimerPreferencesCalls.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QJsonArray>

namespace {

const QString table = QStringLiteral("user_timer_prefs");

std::optional<TimerPreferences> firstRowOf(const QJsonValue& reply)
{
    QJsonObject row;
    if (reply.isArray()) {
        const QJsonArray rows = reply.toArray();
        if (rows.isEmpty() || !rows.first().isObject())
            return std::nullopt;
        row = rows.first().toObject();
    } else if (reply.isObject()) {
        row = reply.toObject();
    } else {
        return std::nullopt;
    }
    Result<TimerPreferences> decoded = TimerPreferences::fromJson(row);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded).value();
}

} // namespace

namespace TimerPreferencesCalls {

QCoro::Task<std::optional<TimerPreferences>> fetchTimerPreferences(BackendClient& client)
{
    const std::optional<User> user = client.auth().currentUser();
    if (!user)
        co_return std::nullopt;
    const BackendResult<QJsonValue> reply = co_await client.from(table)
                                                .select(RecordCoding::keys<TimerPreferences>().join(u','))
                                                .eq(QStringLiteral("user_id"), user->id)
                                                .limit(1)
                                                .execute();
    if (!reply) {
        Log::write(QStringLiteral("fetchTimerPreferences error: ") + reply.error().description());
        co_return std::nullopt;
    }
    co_return firstRowOf(*reply);
}

QCoro::Task<BackendResult<void>> upsertTimerPreferences(
    BackendClient& client, QUuid userId, TimerPreferences preferences)
{
    QJsonObject row = RecordCoding::encode(preferences);
    row.insert(QStringLiteral("user_id"), uuidText(userId));
    const BackendResult<QJsonArray> written
        = co_await client.from(table).upsert(row, QStringLiteral("user_id")).select().rows();
    if (!written)
        co_return written.error();
    // Row-level security answers an upsert it filters out with no row at all.
    if (written->isEmpty())
        co_return BackendError::decoding(QStringLiteral("the timer preferences row was not written"));
    co_return BackendResult<void> {};
}

} // namespace TimerPreferencesCalls
