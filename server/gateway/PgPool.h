#pragma once

#include "PgConnection.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// A fixed set of connections; a request holds one for its whole transaction.
class PgPool
{
public:
    PgPool(const QByteArray& conninfo, int size);

    bool allConnected() const;

    class Lease
    {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection);
        Lease(Lease&&) = default;
        ~Lease();
        PgConnection* operator->() const { return m_connection.get(); }
        PgConnection& operator*() const { return *m_connection; }

    private:
        PgPool* m_pool;
        std::unique_ptr<PgConnection> m_connection;
    };

    // Waits until a connection is free.
    Lease acquire();

private:
    void release(std::unique_ptr<PgConnection> connection);

    std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<PgConnection>> m_idle;
};
