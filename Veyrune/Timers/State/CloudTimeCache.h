#pragma once

#include "TrackedTime.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QUuid>

#include <optional>

class BackendClient;

// A goal's tracked seconds today and in all, as the backend holds them from
// every device of the signed-in user. Reads never wait: a fresh value comes
// back at once; otherwise the read answers nothing, a refresh starts in the
// background, and changed() tells the readers to ask again. Main thread only.
class CloudTimeCache : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 CacheExpiryMs = 30'000;

    explicit CloudTimeCache(BackendClient& client, QObject* parent = nullptr);

    std::optional<qint64> todaySeconds(const QUuid& goalId);
    std::optional<qint64> totalSeconds(const QUuid& goalId);

    // Reads the goal's sessions from the backend and stores their sums. One
    // refresh per goal runs at a time; an answer that arrives after clearAll()
    // or for a user who is no longer signed in is dropped.
    QCoro::Task<void> refreshTimes(QUuid goalId);
    void recordTimes(const QUuid& goalId, qint64 today, qint64 total);
    // Sign-out: every goal is unknown again.
    void clearAll();

    bool isRefreshing(const QUuid& goalId) const { return m_refreshing.contains(goalId); }

Q_SIGNALS:
    void changed();

private:
    struct Entry
    {
        TrackedTime::Sums sums;
        QDateTime lastUpdate;
    };

    std::optional<TrackedTime::Sums> freshSums(const QUuid& goalId);

    BackendClient& m_client;
    QHash<QUuid, Entry> m_cachedTimes;
    // The goals with a refresh on its way, each with the generation it started in.
    QHash<QUuid, quint64> m_refreshing;
    // Moves on every clearAll(); a refresh started before it stores nothing.
    quint64 m_generation = 0;
};
