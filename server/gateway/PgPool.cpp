#include "PgPool.h"

#include "ServerBusy.h"

#include <algorithm>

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

int PgPool::waiting() const
{
    std::lock_guard lock(m_mutex);
    return int(m_waiting.size());
}

// The connections the holder's account and client hold, the larger of the
// two; `atShare` says whether either has reached the share.
int PgPool::heldBy(const Holder& holder, bool* atShare) const
{
    const int byAccount = holder.account.isEmpty() ? 0 : m_heldByAccount.value(holder.account);
    const int byClient = holder.client.isEmpty() ? 0 : m_heldByClient.value(holder.client);
    const int held = std::max(byAccount, byClient);
    *atShare = m_limits.perHolder > 0 && held >= m_limits.perHolder;
    return held;
}

bool PgPool::canTake(const Holder& holder) const
{
    if (m_idle.empty())
        return false;
    if (m_limits.perHolder == 0)
        return true;
    bool atShare = false;
    const int held = heldBy(holder, &atShare);
    if (atShare)
        return false;
    if (held == 0)
        return true;
    // One that holds some leaves the free connections to waiters that hold none.
    const auto holdsNone = [this](const Holder* waiter) {
        bool unused = false;
        return heldBy(*waiter, &unused) == 0;
    };
    return std::size_t(std::count_if(m_waiting.begin(), m_waiting.end(), holdsNone)) < m_idle.size();
}

void PgPool::count(const Holder& holder, int change)
{
    for (auto [held, key] :
        { std::pair { &m_heldByAccount, &holder.account }, std::pair { &m_heldByClient, &holder.client } }) {
        if (key->isEmpty())
            continue;
        if ((held->operator[](*key) += change) == 0)
            held->remove(*key);
    }
}

PgPool::Lease PgPool::acquire(const Holder& holder)
{
    std::unique_lock lock(m_mutex);
    const auto waiter = m_waiting.insert(m_waiting.end(), &holder);
    const bool taken = m_available.wait_for(lock, m_limits.wait, [&] { return canTake(holder); });
    m_waiting.erase(waiter);
    if (!taken) {
        // Its leaving may let one that holds some go ahead.
        m_available.notify_all();
        throw ServerBusy::because(QStringLiteral("The server is busy; try again in a moment"));
    }
    auto connection = std::move(m_idle.back());
    m_idle.pop_back();
    count(holder, +1);
    lock.unlock();
    connection->ensureConnected();
    return Lease(*this, std::move(connection), holder);
}

void PgPool::release(std::unique_ptr<PgConnection> connection, const Holder& holder)
{
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(connection));
        count(holder, -1);
    }
    // Waiters differ in holder: the one woken may be over its share while
    // another could go ahead.
    m_available.notify_all();
}

PgPool::Lease::Lease(PgPool& pool, std::unique_ptr<PgConnection> connection, Holder holder)
    : m_pool(&pool)
    , m_connection(std::move(connection))
    , m_holder(std::move(holder))
{ }

PgPool::Lease::~Lease()
{
    if (m_connection)
        m_pool->release(std::move(m_connection), m_holder);
}
