#include "CloudTimeCache.h"

#include "Veyrune/Backend/RemoteTimerSession.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QPointer>

namespace {

const QString Columns = QStringLiteral("id, goal_id, user_id, started_at, ended_at, duration_seconds");

} // namespace

CloudTimeCache::CloudTimeCache(BackendClient& client, QObject* parent)
    : QObject(parent)
    , m_client(client)
{ }

std::optional<qint64> CloudTimeCache::todaySeconds(const QUuid& goalId)
{
    const auto sums = freshSums(goalId);
    return sums ? std::optional<qint64>(sums->today) : std::nullopt;
}

std::optional<qint64> CloudTimeCache::totalSeconds(const QUuid& goalId)
{
    const auto sums = freshSums(goalId);
    return sums ? std::optional<qint64>(sums->total) : std::nullopt;
}

std::optional<TrackedTime::Sums> CloudTimeCache::freshSums(const QUuid& goalId)
{
    const auto entry = m_cachedTimes.constFind(goalId);
    // An entry from the future (the clock was set back) stays fresh until the
    // clock has passed it by the expiry.
    if (entry != m_cachedTimes.constEnd() && entry->lastUpdate.msecsTo(Clock::now()) < CacheExpiryMs)
        return entry->sums;
    refreshTimes(goalId);
    return std::nullopt;
}

QCoro::Task<void> CloudTimeCache::refreshTimes(QUuid goalId)
{
    const std::optional<User> user = m_client.auth().currentUser();
    // One read per goal at a time: the cards ask for the same goal's sums more
    // than once in a pass, and each miss starting its own read would ask the
    // server again for the figure already on its way.
    if (!user || m_refreshing.contains(goalId))
        co_return;
    const quint64 generation = m_generation;
    m_refreshing.insert(goalId, generation);
    QPointer<CloudTimeCache> self(this);

    const BackendResult<QList<RemoteTimerSession>> rows
        = co_await m_client.from(QStringLiteral("timer_sessions"))
              .select(Columns)
              .eq(QStringLiteral("user_id"), user->id)
              .eq(QStringLiteral("goal_id"), goalId)
              .is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null)
              .order(QStringLiteral("started_at"), QueryBuilder::Order::Descending)
              .decodeRows<RemoteTimerSession>();
    if (!self)
        co_return;
    if (const auto running = m_refreshing.constFind(goalId);
        running != m_refreshing.constEnd() && *running == generation)
        m_refreshing.erase(running);
    if (!rows) {
        Log::write(QStringLiteral("[Linux] CloudTimeCache: Failed to refresh times for goal %1: %2")
                       .arg(uuidText(goalId), rows.error().description()));
        co_return;
    }
    const std::optional<User> nowSignedIn = m_client.auth().currentUser();
    if (generation != m_generation || !nowSignedIn || nowSignedIn->id != user->id)
        co_return;
    const QDateTime now = Clock::now();
    m_cachedTimes.insert(goalId, { TrackedTime::todayAndTotal(*rows, TrackedTime::today(now)), now });
    Q_EMIT changed();
}

void CloudTimeCache::recordTimes(const QUuid& goalId, qint64 today, qint64 total)
{
    m_cachedTimes.insert(goalId, { { today, total }, Clock::now() });
    Q_EMIT changed();
}

void CloudTimeCache::clearAll()
{
    m_cachedTimes.clear();
    m_refreshing.clear();
    ++m_generation;
    Q_EMIT changed();
}
