#pragma once

#include "RecentEvents.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>

// Sign-ups counted over a sliding window, per client address and from all
// clients together, so that nobody fills a shared server with accounts.
class SignUpThrottle
{
public:
    using Clock = std::chrono::steady_clock;
    struct Limits
    {
        int perClient = 10;
        int overall = 100;
        std::chrono::seconds window { 3600 };
    };

    explicit SignUpThrottle(Limits limits);

    // Zero when a sign-up from the client may go ahead, which then counts;
    // otherwise how long until one may.
    std::chrono::seconds admit(const QString& client, Clock::time_point now);

private:
    void forgetStale(Clock::time_point now);

    const Limits m_limits;
    std::mutex m_mutex;
    QHash<QString, RecentEvents> m_byClient;
    RecentEvents m_all;
    Clock::time_point m_lastSweep;
};
