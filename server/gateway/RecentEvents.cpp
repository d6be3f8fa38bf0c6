#include "RecentEvents.h"

#include <algorithm>

void RecentEvents::add(Clock::time_point at, Clock::duration kept)
{
    // Callers' clocks are read before they take their lock; the order kept
    // here is what the counting below relies on.
    m_times.push_back(m_times.empty() ? at : std::max(at, m_times.back()));
    while (m_times.front() <= at - kept)
        m_times.pop_front();
}

int RecentEvents::within(Clock::duration span, Clock::time_point now) const
{
    return int(m_times.end() - std::upper_bound(m_times.begin(), m_times.end(), now - span));
}

std::chrono::seconds RecentEvents::untilBelow(int limit, Clock::duration span, Clock::time_point now) const
{
    if (within(span, now) < limit)
        return std::chrono::seconds(0);
    // Until the oldest moment that keeps the count at the limit leaves the span.
    const auto freed = m_times[m_times.size() - size_t(limit)] + span;
    return std::max(std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(freed - now));
}
