#include "PgPool.h"

#include "ServerBusy.h"

PgPool::PgPool(const QByteArray& conninfo, int size, Limits limits)
    : m_limits(limits)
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

bool PgPool::canTake(const QString& holder) const
{
    return !m_idle.empty() && (m_limits.perHolder == 0 || m_held.value(holder) < m_limits.perHolder);
}

PgPool::Lease PgPool::acquire(const QString& holder)
{
    std::unique_lock lock(m_mutex);
    if (!m_available.wait_for(lock, m_limits.wait, [&] { return canTake(holder); }))
        throw ServerBusy::because(QStringLiteral("The server is busy; try again in a moment"));
    auto connection = std::move(m_idle.back());
    m_idle.pop_back();
    ++m_held[holder];
    lock.unlock();
    connection->ensureConnected();
    return Lease(*this, std::move(connection), holder);
}

void PgPool::release(std::unique_ptr<PgConnection> connection, const QString& holder)
{
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(connection));
        if (--m_held[holder] == 0)
            m_held.remove(holder);
    }
    // Waiters differ in holder: the one woken may be over its share while
    // another could go ahead.
    m_available.notify_all();
}

PgPool::Lease::Lease(PgPool& pool, std::unique_ptr<PgConnection> connection, QString holder)
    : m_pool(&pool)
    , m_connection(std::move(connection))
    , m_holder(std::move(holder))
{ }

PgPool::Lease::~Lease()
{
    if (m_connection)
        m_pool->release(std::move(m_connection), m_holder);
}
