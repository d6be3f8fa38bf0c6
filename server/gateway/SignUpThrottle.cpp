#include "SignUpThrottle.h"

#include <algorithm>

SignUpThrottle::SignUpThrottle(Limits limits)
    : m_limits(limits)
{ }

std::chrono::seconds SignUpThrottle::admit(const QString& client, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    RecentEvents& ofClient = m_byClient[client];
    const auto wait = std::max(ofClient.untilBelow(m_limits.perClient, m_limits.window, now),
        m_all.untilBelow(m_limits.overall, m_limits.window, now));
    if (wait.count() > 0)
        return wait;
    ofClient.add(now, m_limits.window);
    m_all.add(now, m_limits.window);
    forgetStale(now);
    return wait;
}

// Clients that signed up once and never again would otherwise stay forever.
void SignUpThrottle::forgetStale(Clock::time_point now)
{
    if (now - m_lastSweep < m_limits.window)
        return;
    m_lastSweep = now;
    m_byClient.removeIf([&](const auto& entry) { return entry.value().within(m_limits.window, now) == 0; });
}
