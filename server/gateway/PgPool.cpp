#include "PgPool.h"

PgPool::PgPool(const QByteArray& conninfo, int size)
{
    for (int i = 0; i < size; ++i)
        m_idle.push_back(std::make_unique<PgConnection>(conninfo));
}

bool PgPool::allConnected() const
{
    for (const auto& connection : m_idle) {
        if (!connection->connected())
            return false;
    }
    return true;
}

PgPool::Lease PgPool::acquire()
{
    std::unique_lock lock(m_mutex);
    m_available.wait(lock, [this] { return !m_idle.empty(); });
    auto connection = std::move(m_idle.back());
    m_idle.pop_back();
    lock.unlock();
    connection->ensureConnected();
    return Lease(*this, std::move(connection));
}

void PgPool::release(std::unique_ptr<PgConnection> connection)
{
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(connection));
    }
    m_available.notify_one();
}

PgPool::Lease::Lease(PgPool& pool, std::unique_ptr<PgConnection> connection)
    : m_pool(&pool)
    , m_connection(std::move(connection))
{ }

PgPool::Lease::~Lease()
{
    if (m_connection)
        m_pool->release(std::move(m_connection));
}
