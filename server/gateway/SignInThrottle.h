#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <deque>
#include <mutex>

// Failed password sign-ins, counted per e-mail address and per client
// address over a sliding window. Past either limit, sign-ins are refused
// before any password is checked, so guessing slows to the limit's pace.
// Both limits count failures only: a busy address that signs in rightly is
// never held up.
class SignInThrottle
{
public:
    using Clock = std::chrono::steady_clock;
    struct Limits
    {
        int perEmail = 5;
        int perAddress = 30;
        std::chrono::seconds window { 300 };
    };

    SignInThrottle();
    explicit SignInThrottle(Limits limits);

    // Counts a sign-in about to be tried as failed until it succeeds, so
    // that concurrent guesses cannot slip past the limit together. Zero when
    // it may be tried now; otherwise how long until one may be (and nothing
    // is counted).
    std::chrono::seconds begin(const QString& email, const QString& address, Clock::time_point now);
    // A right password takes back what begin() counted and clears the
    // e-mail's failures.
    void succeeded(const QString& email, const QString& address, Clock::time_point begun);

private:
    using Failures = QHash<QString, std::deque<Clock::time_point>>;

    std::chrono::seconds waitFor(Failures& failures, const QString& key, int limit, Clock::time_point now);
    void forgetStale(Clock::time_point now);

    const Limits m_limits;
    std::mutex m_mutex;
    Failures m_byEmail;
    Failures m_byAddress;
    Clock::time_point m_lastSweep;
};
