#include "TimerSessionLoading.h"

#include "CloudTimeCache.h"
#include "TimerKindRules.h"
#include "TrackedTime.h"

#include "Veyrune/Backend/RemoteTimerSession.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <algorithm>

#include <QSet>

namespace {

const QString Columns = QStringLiteral("id, goal_id, task_id, habit_id, user_id, started_at, ended_at, "
                                       "duration_seconds, is_pomodoro_session, pomodoro_cycles_completed, "
                                       "break_time_seconds, was_completed");

QString modelKey(ItemKind kind)
{
    return visitFamily(kind, [](auto family) { return decltype(family)::timerColumn.toString(); });
}

// The backend keeps the sums from every device for these kinds.
bool hasCloudTimes(ItemKind kind)
{
    return visitTimerRules(kind, [](auto rules) { return rules.cloudTimes; });
}

bool isRefusedToken(const BackendError& error)
{
    const QString description = error.description();
    return description.contains(QLatin1String("JWT")) || description.contains(QLatin1String("auth"));
}

QCoro::Task<BackendResult<QList<RemoteTimerSession>>> readRows(
    BackendClient& client, QUuid userId, ItemKind kind, QUuid itemId)
{
    const BackendResult<std::optional<QString>> token = co_await client.auth().accessToken();
    if (!token)
        co_return token.error();
    co_return co_await client.from(QStringLiteral("timer_sessions"))
        .select(Columns)
        .eq(QStringLiteral("user_id"), userId)
        .eq(TrackedTime::itemColumn(kind), itemId)
        .is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null)
        .order(QStringLiteral("started_at"), QueryBuilder::Order::Descending)
        .decodeRows<RemoteTimerSession>();
}

bool stillSignedInAs(BackendClient& client, const QUuid& userId)
{
    return client.auth().currentUserId() == userId;
}

// Work timed here that the server has not accepted yet (offline, or a push
// that failed): the user's work all the same, and newer than any copy the
// server holds of it.
QList<TrackedSession> unsentSessions(ModelContext& context, ItemKind kind, const QUuid& itemId)
{
    FetchDescriptor<LocalTimerSession> unsent;
    unsent.predicate
        = Predicate::equal(modelKey(kind), itemId) && Predicate::equal(QStringLiteral("pending"), true);
    const Result<QList<LocalTimerSession*>> stored = context.fetch(unsent);
    QList<TrackedSession> sessions;
    if (!stored)
        return sessions;
    for (const LocalTimerSession* session : *stored)
        sessions.append(TrackedSession::of(*session));
    return sessions;
}

// The server's sessions with this device's unsent ones among them, newest first.
QList<TrackedSession> withUnsent(const QList<RemoteTimerSession>& rows, const QList<TrackedSession>& unsent)
{
    QSet<QUuid> local;
    for (const TrackedSession& session : unsent)
        local.insert(session.localId);
    QList<TrackedSession> sessions = unsent;
    sessions.reserve(rows.size() + unsent.size());
    for (const RemoteTimerSession& row : rows) {
        if (!local.contains(row.id))
            sessions.append(sessionFromRemote(row));
    }
    std::stable_sort(sessions.begin(), sessions.end(),
        [](const TrackedSession& a, const TrackedSession& b) { return a.startedAt > b.startedAt; });
    return sessions;
}

} // namespace

namespace TimerSessionLoading {

QCoro::Task<Loaded> loadTimerSessions(
    BackendClient& client, ModelContext& context, CloudTimeCache& cache, ItemKind kind, QUuid itemId)
{
    bool refreshed = false;
    for (;;) {
        const std::optional<User> user = client.auth().currentUser();
        if (!user)
            co_return Loaded {};
        const BackendResult<QList<RemoteTimerSession>> rows
            = co_await readRows(client, user->id, kind, itemId);
        if (!stillSignedInAs(client, user->id))
            co_return Loaded {};
        if (rows) {
            QList<RemoteTimerSession> kept;
            for (const RemoteTimerSession& row : *rows) {
                if (TrackedTime::belongsTo(row, kind, itemId))
                    kept.append(row);
            }
            if (hasCloudTimes(kind)) {
                const TrackedTime::Sums sums
                    = TrackedTime::todayAndTotal(kept, TrackedTime::today(Clock::now()));
                cache.recordTimes(itemId, sums.today, sums.total);
            }
            co_return Loaded { Loaded::Source::Backend,
                withUnsent(kept, unsentSessions(context, kind, itemId)) };
        }
        if (refreshed || !isRefusedToken(rows.error()))
            break;
        // One renewal of the session, then one more read; a token that is
        // refused again ends in the local sessions rather than a loop.
        refreshed = true;
        const BackendResult<Session> renewed = co_await client.auth().refreshSession();
        if (!renewed)
            break;
    }
    co_return Loaded { Loaded::Source::Local, loadLocalSessions(context, kind, itemId) };
}

Loader loader(BackendClient& client, ModelContext& context, CloudTimeCache& cache)
{
    return [&client, &context, &cache](ItemKind kind, QUuid itemId) {
        return loadTimerSessions(client, context, cache, kind, itemId);
    };
}

QList<TrackedSession> loadLocalSessions(ModelContext& context, ItemKind kind, const QUuid& itemId)
{
    FetchDescriptor<LocalTimerSession> ofItem;
    ofItem.predicate = Predicate::equal(modelKey(kind), itemId);
    ofItem.sortBy = { { QStringLiteral("startedAt"), Qt::DescendingOrder } };
    const Result<QList<LocalTimerSession*>> stored = context.fetch(ofItem);
    QList<TrackedSession> sessions;
    if (!stored)
        return sessions;
    sessions.reserve(stored->size());
    for (const LocalTimerSession* session : *stored)
        sessions.append(TrackedSession::of(*session));
    return sessions;
}

} // namespace TimerSessionLoading
