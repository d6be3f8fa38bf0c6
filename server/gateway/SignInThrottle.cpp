#include "SignInThrottle.h"

#include <algorithm>

SignInThrottle::SignInThrottle()
    : SignInThrottle(Limits {})
{ }

SignInThrottle::SignInThrottle(Limits limits)
    : m_limits(limits)
{ }

std::chrono::seconds SignInThrottle::waitFor(
    Failures& failures, const QString& key, int limit, Clock::time_point now)
{
    const auto found = failures.find(key);
    if (found == failures.end())
        return std::chrono::seconds(0);
    auto& times = found.value();
    while (!times.empty() && times.front() <= now - m_limits.window)
        times.pop_front();
    if (int(times.size()) < limit)
        return std::chrono::seconds(0);
    // Until the oldest failure that keeps the count at the limit leaves the window.
    const auto freed = times[times.size() - size_t(limit)] + m_limits.window;
    return std::max(std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(freed - now));
}

std::chrono::seconds SignInThrottle::begin(
    const QString& email, const QString& address, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    const auto wait = std::max(waitFor(m_byEmail, email, m_limits.perEmail, now),
        waitFor(m_byAddress, address, m_limits.perAddress, now));
    if (wait.count() == 0) {
        m_byEmail[email].push_back(now);
        m_byAddress[address].push_back(now);
        forgetStale(now);
    }
    return wait;
}

void SignInThrottle::succeeded(const QString& email, const QString& address, Clock::time_point begun)
{
    std::lock_guard lock(m_mutex);
    m_byEmail.remove(email);
    const auto found = m_byAddress.find(address);
    if (found == m_byAddress.end())
        return;
    auto& times = found.value();
    if (const auto counted = std::find(times.begin(), times.end(), begun); counted != times.end())
        times.erase(counted);
}

// Addresses tried once and never again would otherwise stay forever.
void SignInThrottle::forgetStale(Clock::time_point now)
{
    if (now - m_lastSweep < m_limits.window)
        return;
    m_lastSweep = now;
    for (Failures* failures : { &m_byEmail, &m_byAddress }) {
        failures->removeIf([&](const auto& entry) {
            return entry.value().empty() || entry.value().back() <= now - m_limits.window;
        });
    }
}
