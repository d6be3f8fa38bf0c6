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

std::chrono::seconds SignInThrottle::refusal(const Tallies& tallies, const QString& key, int limit,
    std::chrono::seconds span, Clock::time_point now) const
{
    const auto found = tallies.constFind(key);
    return found == tallies.cend() ? std::chrono::seconds(0) : found->failures.untilBelow(limit, span, now);
}

bool SignInThrottle::crowded(const Tallies& tallies, const QString& key, int limit, std::chrono::seconds span,
    Clock::time_point now) const
{
    const auto found = tallies.constFind(key);
    return found != tallies.cend() && found->failures.within(span, now) + found->underWay >= limit;
}

bool SignInThrottle::known(const QString& pair, Clock::time_point now) const
{
    const auto found = m_known.constFind(pair);
    return found != m_known.cend() && now - *found < m_limits.knownFor;
}

std::chrono::milliseconds SignInThrottle::slowdown(const QString& email, Clock::time_point now) const
{
    const auto found = m_byEmail.constFind(email);
    if (found == m_byEmail.cend())
        return std::chrono::milliseconds(0);
    const int past = found->failures.within(m_limits.window, now) - m_limits.perEmail;
    if (past < 0)
        return std::chrono::milliseconds(0);
    const std::chrono::milliseconds grown(m_limits.firstSlowdown.count() << std::min(past, 20));
    return std::min(grown, m_limits.longestSlowdown);
}

// Refused at once rather than held: a crowd of guesses from many clients
// must not take the workers that the account's owner needs.
SignInThrottle::Admission SignInThrottle::heldByAccount(const QString& email, Clock::time_point now)
{
    const auto wait = refusal(m_byEmail, email, m_limits.perAccount, m_limits.accountWindow, now);
    if (wait.count() > 0)
        return { wait, {} };
    if (crowded(m_byEmail, email, m_limits.perAccount, m_limits.accountWindow, now))
        return { std::chrono::seconds(1), {} };
    const auto slowedBy = slowdown(email, now);
    if (slowedBy.count() > 0) {
        if (m_slowed >= m_limits.slowedAtOnce)
            return { std::chrono::seconds(1), {} };
        ++m_slowed;
    }
    return { {}, slowedBy };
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
        const auto wait = std::max(refusal(m_byPair, pair, m_limits.perEmail, m_limits.window, at),
            refusal(m_byAddress, address, m_limits.perAddress, m_limits.window, at));
        if (wait.count() > 0)
            return { wait, {} };
        if (!crowded(m_byPair, pair, m_limits.perEmail, m_limits.window, at)
            && !crowded(m_byAddress, address, m_limits.perAddress, m_limits.window, at)) {
            const Admission admission = known(pair, at) ? Admission {} : heldByAccount(email, at);
            if (admission.refusedFor.count() > 0)
                return admission;
            ++m_byPair[pair].underWay;
            ++m_byAddress[address].underWay;
            ++m_byEmail[email].underWay;
            forgetStale(at);
            return admission;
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

void SignInThrottle::succeeded(const QString& email, const QString& address, Clock::time_point at)
{
    {
        std::lock_guard lock(m_mutex);
        settle(email, address);
        const QString pair = pairKey(email, address);
        m_byPair[pair].failures.clear();
        m_known[pair] = at;
    }
    m_settled.notify_all();
}

void SignInThrottle::failed(const QString& email, const QString& address, Clock::time_point at)
{
    {
        std::lock_guard lock(m_mutex);
        settle(email, address);
        m_byPair[pairKey(email, address)].failures.add(at, m_limits.window);
        m_byAddress[address].failures.add(at, m_limits.window);
        m_byEmail[email].failures.add(at, std::max(m_limits.window, m_limits.accountWindow));
    }
    m_settled.notify_all();
}

void SignInThrottle::settle(const QString& email, const QString& address)
{
    --m_byPair[pairKey(email, address)].underWay;
    --m_byAddress[address].underWay;
    --m_byEmail[email].underWay;
}

// Addresses tried once and never again would otherwise stay forever.
void SignInThrottle::forgetStale(Clock::time_point now)
{
    if (now - m_lastSweep < m_limits.window)
        return;
    m_lastSweep = now;
    const auto forget = [now](Tallies& tallies, std::chrono::seconds span) {
        tallies.removeIf([&](const auto& entry) {
            return entry.value().underWay == 0 && entry.value().failures.within(span, now) == 0;
        });
    };
    forget(m_byPair, m_limits.window);
    forget(m_byAddress, m_limits.window);
    forget(m_byEmail, std::max(m_limits.window, m_limits.accountWindow));
    m_known.removeIf([&](const auto& entry) { return now - entry.value() >= m_limits.knownFor; });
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
    m_throttle.succeeded(m_email, m_address, Clock::now());
}
