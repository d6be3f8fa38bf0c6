#pragma once

#include "RecentEvents.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>

// Failed password sign-ins over sliding windows, counted so that guessing
// stays slow and bounded however many clients take part, while the owner
// is not shut out:
//   * per e-mail address and client: past the limit that client is refused
//     for that address (before any password is checked);
//   * per client: past the limit that client is refused for every address;
//   * per e-mail address from all clients: past the same limit every
//     sign-in of the address waits first, the longer the more failures;
//     past the account's limit within the longer window it is refused.
// A client that signed in to the account rightly before is known to it and
// is held by the first limit only: whatever others guess, the owner keeps
// signing in from where they did. Failures only count: a busy client that
// signs in rightly is never held up.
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
        // The wait of an address guessed from many clients: the first past
        // the limit, doubling with each further failure up to the longest.
        std::chrono::milliseconds firstSlowdown { 250 };
        std::chrono::milliseconds longestSlowdown { 2'000 };
        // Sign-ins held in such a wait at once; beyond them the sign-in is
        // refused for a second, so waits never fill the server's workers.
        int slowedAtOnce = 16;
        // Password checks of one address that may fail within the account's
        // window, from all the clients it does not know together.
        int perAccount = 20;
        std::chrono::seconds accountWindow { 3600 };
        // How long a client stays known to an account after a right sign-in.
        std::chrono::hours knownFor { 24 * 30 };
    };

    // What begin() decides.
    struct Admission
    {
        // Zero when the sign-in may be tried; otherwise how long until one may be.
        std::chrono::seconds refusedFor { 0 };
        // How long an admitted sign-in waits before its password is checked.
        std::chrono::milliseconds slowedBy { 0 };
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

        // Zero when the sign-in may be tried, after its slowdown was waited
        // out here; otherwise how long until one may be.
        std::chrono::seconds refusedFor() const { return m_admission.refusedFor; }
        void succeeded();

    private:
        SignInThrottle& m_throttle;
        const QString m_email;
        const QString m_address;
        const Admission m_admission;
        bool m_settled = false;
    };

    SignInThrottle();
    explicit SignInThrottle(Limits limits);

    // Admitted (refusedFor zero): the sign-in is under way until succeeded()
    // or failed() settles it, and waits slowedBy first (then calls
    // endSlowdown()). Refused: nothing is counted. Sign-ins under way count
    // against the limits as if they would fail, so that concurrent guesses
    // cannot slip past them together; while only those stand in the way of
    // the client's own limits, this waits for them to settle (up to the
    // crowd wait) instead of refusing.
    Admission begin(const QString& email, const QString& address, Clock::time_point now);
    void endSlowdown();
    // A right password clears the client's failures for the e-mail and
    // makes the client known to it.
    void succeeded(const QString& email, const QString& address, Clock::time_point at);
    void failed(const QString& email, const QString& address, Clock::time_point at);

private:
    struct Tally
    {
        RecentEvents failures;
        int underWay = 0;
    };
    using Tallies = QHash<QString, Tally>;

    static QString pairKey(const QString& email, const QString& address);
    std::chrono::seconds refusal(const Tallies& tallies, const QString& key, int limit,
        std::chrono::seconds span, Clock::time_point now) const;
    bool crowded(const Tallies& tallies, const QString& key, int limit, std::chrono::seconds span,
        Clock::time_point now) const;
    bool known(const QString& pair, Clock::time_point now) const;
    // What an address's guessing asks of a client it does not know.
    Admission heldByAccount(const QString& email, Clock::time_point now);
    std::chrono::milliseconds slowdown(const QString& email, Clock::time_point now) const;
    void settle(const QString& email, const QString& address);
    void forgetStale(Clock::time_point now);

    const Limits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_settled;
    Tallies m_byPair;
    Tallies m_byAddress;
    Tallies m_byEmail;
    // When each client last signed in rightly to each account (by pairKey).
    QHash<QString, Clock::time_point> m_known;
    int m_slowed = 0;
    Clock::time_point m_lastSweep;
};
