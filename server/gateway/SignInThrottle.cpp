#include "SignInThrottle.h"

#include <algorithm>
#include <thread>

SignInThrottle::SignInThrottle()
    : SignInThrottle(Limits {})
{ }

SignInThrottle::SignInThrottle(Limits limits)
    : m_limits(limits)
{ }

QString SignInThrottle::pairKey(const QString& email, const QString& address)
{
    return address + u'\n' + email;
}

const std::deque<SignInThrottle::Clock::time_point>& SignInThrottle::recent(
    Tally& tally, Clock::time_point now) const
{
    while (!tally.failures.empty() && tally.failures.front() <= now - m_limits.window)
        tally.failures.pop_front();
    return tally.failures;
}

std::chrono::seconds SignInThrottle::refusal(
    Tallies& tallies, const QString& key, int limit, Clock::time_point now)
{
    const auto found = tallies.find(key);
    if (found == tallies.end())
        return std::chrono::seconds(0);
    const auto& times = recent(found.value(), now);
    if (int(times.size()) < limit)
        return std::chrono::seconds(0);
    // Until the oldest failure that keeps the count at the limit leaves the window.
    const auto freed = times[times.size() - size_t(limit)] + m_limits.window;
    return std::max(std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(freed - now));
}

bool SignInThrottle::crowded(const Tallies& tallies, const QString& key, int limit) const
{
    const auto found = tallies.constFind(key);
    return found != tallies.cend() && int(found->failures.size()) + found->underWay >= limit;
}

std::chrono::milliseconds SignInThrottle::slowdown(const QString& email, Clock::time_point now)
{
    const auto found = m_byEmail.find(email);
    if (found == m_byEmail.end())
        return std::chrono::milliseconds(0);
    const int past = int(recent(found.value(), now).size()) - m_limits.perEmail;
    if (past < 0)
        return std::chrono::milliseconds(0);
    const std::chrono::milliseconds grown(m_limits.firstSlowdown.count() << std::min(past, 20));
    return std::min(grown, m_limits.longestSlowdown);
}

SignInThrottle::Admission SignInThrottle::begin(
    const QString& email, const QString& address, Clock::time_point now)
{
    const QString pair = pairKey(email, address);
    std::unique_lock lock(m_mutex);
    const auto entered = Clock::now();
    const auto deadline = entered + m_limits.crowdWait;
    for (;;) {
        // The caller's clock moves on with the time spent waiting here.
        const auto at = now + (Clock::now() - entered);
        const auto wait = std::max(refusal(m_byPair, pair, m_limits.perEmail, at),
            refusal(m_byAddress, address, m_limits.perAddress, at));
        if (wait.count() > 0)
            return { wait, {} };
        if (!crowded(m_byPair, pair, m_limits.perEmail)
            && !crowded(m_byAddress, address, m_limits.perAddress)) {
            auto slowedBy = slowdown(email, at);
            if (slowedBy.count() > 0) {
                if (m_slowed < m_limits.slowedAtOnce)
                    ++m_slowed;
                else if (m_byPair.contains(pair) && !m_byPair[pair].failures.empty())
                    return { std::chrono::seconds(1), {} };
                else
                    slowedBy = {};
            }
            ++m_byPair[pair].underWay;
            ++m_byAddress[address].underWay;
            forgetStale(at);
            return { {}, slowedBy };
        }
        if (m_settled.wait_until(lock, deadline) == std::cv_status::timeout)
            return { std::chrono::seconds(1), {} };
    }
}

void SignInThrottle::endSlowdown()
{
    std::lock_guard lock(m_mutex);
    --m_slowed;
}

void SignInThrottle::succeeded(const QString& email, const QString& address)
{
    {
        std::lock_guard lock(m_mutex);
        settle(email, address);
        m_byPair[pairKey(email, address)].failures.clear();
    }
    m_settled.notify_all();
}

void SignInThrottle::failed(const QString& email, const QString& address, Clock::time_point at)
{
    {
        std::lock_guard lock(m_mutex);
        settle(email, address);
        m_byPair[pairKey(email, address)].failures.push_back(at);
        m_byAddress[address].failures.push_back(at);
        m_byEmail[email].failures.push_back(at);
    }
    m_settled.notify_all();
}

void SignInThrottle::settle(const QString& email, const QString& address)
{
    --m_byPair[pairKey(email, address)].underWay;
    --m_byAddress[address].underWay;
}

// Addresses tried once and never again would otherwise stay forever.
void SignInThrottle::forgetStale(Clock::time_point now)
{
    if (now - m_lastSweep < m_limits.window)
        return;
    m_lastSweep = now;
    for (Tallies* tallies : { &m_byPair, &m_byAddress, &m_byEmail }) {
        tallies->removeIf([&](const auto& entry) {
            const Tally& tally = entry.value();
            return tally.underWay == 0
                && (tally.failures.empty() || tally.failures.back() <= now - m_limits.window);
        });
    }
}

SignInThrottle::Attempt::Attempt(SignInThrottle& throttle, QString email, QString address)
    : m_throttle(throttle)
    , m_email(std::move(email))
    , m_address(std::move(address))
    , m_admission(throttle.begin(m_email, m_address, Clock::now()))
{
    if (m_admission.slowedBy.count() > 0) {
        std::this_thread::sleep_for(m_admission.slowedBy);
        m_throttle.endSlowdown();
    }
}

SignInThrottle::Attempt::~Attempt()
{
    if (m_admission.refusedFor.count() == 0 && !m_settled)
        m_throttle.failed(m_email, m_address, Clock::now());
}

void SignInThrottle::Attempt::succeeded()
{
    m_settled = true;
    m_throttle.succeeded(m_email, m_address);
}
