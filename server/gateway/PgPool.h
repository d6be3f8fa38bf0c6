#pragma once

#include "PgConnection.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// A fixed set of connections; a request holds one for its whole transaction.
// A request waits for one only so long, and one holder (a user, or an
// anonymous client's address) holds only its share at once, so that no
// caller's requests can keep every connection from the others.
class PgPool
{
public:
    struct Limits
    {
        std::chrono::milliseconds wait { std::chrono::seconds(5) };
        int perHolder = 0; // 0: no share, any holder may take them all
    };

    PgPool(const QByteArray& conninfo, int size, Limits limits);

    bool allConnected() const;

    class Lease
    {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection, QString holder);
        Lease(Lease&&) = default;
        ~Lease();
        PgConnection* operator->() const { return m_connection.get(); }
        PgConnection& operator*() const { return *m_connection; }

    private:
        PgPool* m_pool;
        std::unique_ptr<PgConnection> m_connection;
        QString m_holder;
    };

    // Waits until a connection is free and `holder` is within its share;
    // throws ServerBusy when none is within the wait.
    Lease acquire(const QString& holder = {});

private:
    bool canTake(const QString& holder) const;
    void release(std::unique_ptr<PgConnection> connection, const QString& holder);

    const Limits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<PgConnection>> m_idle;
    QHash<QString, int> m_held;
};
