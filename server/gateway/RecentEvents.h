#pragma once

#include <chrono>
#include <deque>

// The moments something happened, the oldest first, counted over a span that
// ends at the moment asked about.
class RecentEvents
{
public:
    using Clock = std::chrono::steady_clock;

    // Moments `kept` or more before `at` are forgotten on the way.
    void add(Clock::time_point at, Clock::duration kept);
    // How many happened within `span` before `now`.
    int within(Clock::duration span, Clock::time_point now) const;
    // Zero while fewer than `limit` happened within `span` before `now`;
    // otherwise how long until fewer will have, a second at least.
    std::chrono::seconds untilBelow(int limit, Clock::duration span, Clock::time_point now) const;
    void clear() { m_times.clear(); }

private:
    std::deque<Clock::time_point> m_times;
};
