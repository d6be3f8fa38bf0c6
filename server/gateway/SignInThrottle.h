#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

// Failed password sign-ins, counted per e-mail address and per client
// address over a sliding window. Past either limit, sign-ins are refused
// before any password is checked, so guessing slows to the limit's pace.
// Both limits count failures only: a busy address that signs in rightly is
// never refused.
class SignInThrottle
{
public:
    using Clock = std::chrono::steady_clock;
    struct Limits
    {
        int perEmail = 5;
        int perAddress = 30;
        std::chrono::seconds window { 300 };
        // The longest a sign-in waits for others under way to settle.
        std::chrono::milliseconds crowdWait { 5'000 };
    };

    // A sign-in under way from begin() to its end; one that ends without
    // succeeded(), by a wrong password or any error, counts as failed.
    class Attempt
    {
    public:
        Attempt(SignInThrottle& throttle, QString email, QString address);
        ~Attempt();
        Attempt(const Attempt&) = delete;
        Attempt& operator=(const Attempt&) = delete;

        // Zero when the sign-in may be tried; otherwise how long until one may be.
        std::chrono::seconds refusedFor() const { return m_refusedFor; }
        void succeeded();

    private:
        SignInThrottle& m_throttle;
        const QString m_email;
        const QString m_address;
        std::chrono::seconds m_refusedFor;
        bool m_settled = false;
    };

    SignInThrottle();
    explicit SignInThrottle(Limits limits);

    // Zero when the sign-in may be tried now: it is then under way until
    // succeeded() or failed() settles it. Otherwise how long until one may be,
    // and nothing is counted. Sign-ins under way count against the limits as
    // if they would fail, so that concurrent guesses cannot slip past them
    // together; while only those stand in the way, this waits for them to
    // settle (up to the crowd wait) instead of refusing.
    std::chrono::seconds begin(const QString& email, const QString& address, Clock::time_point now);
    // A right password clears the e-mail's failures.
    void succeeded(const QString& email, const QString& address);
    void failed(const QString& email, const QString& address, Clock::time_point at);

private:
    struct Tally
    {
        std::deque<Clock::time_point> failures;
        int underWay = 0;
    };
    using Tallies = QHash<QString, Tally>;

    std::chrono::seconds refusal(Tallies& tallies, const QString& key, int limit, Clock::time_point now);
    bool crowded(const Tallies& tallies, const QString& key, int limit) const;
    void settle(const QString& email, const QString& address);
    void forgetStale(Clock::time_point now);

    const Limits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_settled;
    Tallies m_byEmail;
    Tallies m_byAddress;
    Clock::time_point m_lastSweep;
};
