#pragma once

#include "PgConnection.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

// A fixed set of connections; a request holds one for its whole transaction.
// A request waits for one only so long, and one holder holds only its share
// at once, counted both for the account it runs as and for the client it
// comes from, so that neither one caller's requests nor many accounts of one
// client can keep every connection from the others. A holder that holds none
// goes ahead of those that already hold some.
class PgPool
{
public:
    struct Limits
    {
        std::chrono::milliseconds wait { std::chrono::seconds(5) };
        int perHolder = 0; // per account and per client; 0: no share, any holder may take them all
    };

    // Whom a connection is counted for: the account a request runs as and
    // the client it comes from, either empty when it is not known.
    struct Holder
    {
        Holder(QString account = {}, QString client = {})
            : account(std::move(account))
            , client(std::move(client))
        { }
        QString account;
        QString client;
    };

    PgPool(const QByteArray& conninfo, int size, Limits limits);

    bool allConnected() const;

    class Lease
    {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection, Holder holder);
        Lease(Lease&&) = default;
        ~Lease();
        PgConnection* operator->() const { return m_connection.get(); }
        PgConnection& operator*() const { return *m_connection; }

    private:
        PgPool* m_pool;
        std::unique_ptr<PgConnection> m_connection;
        Holder m_holder;
    };

    // Waits until a connection is free and `holder` is within its shares;
    // throws ServerBusy when none is within the wait.
    Lease acquire(const Holder& holder = {});

    // Requests waiting for a connection now (for watching the pool).
    int waiting() const;

private:
    int heldBy(const Holder& holder, bool* atShare) const;
    bool canTake(const Holder& holder) const;
    void count(const Holder& holder, int change);
    void release(std::unique_ptr<PgConnection> connection, const Holder& holder);

    const Limits m_limits;
    mutable std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<PgConnection>> m_idle;
    QHash<QString, int> m_heldByAccount;
    QHash<QString, int> m_heldByClient;
    std::list<const Holder*> m_waiting;
};
