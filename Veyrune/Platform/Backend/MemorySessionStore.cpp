#include "MemorySessionStore.h"

QCoro::Task<std::optional<QByteArray>> MemorySessionStore::load()
{
    const std::optional<QByteArray> copy = m_session; // co_return would move the member out
    co_return copy;
}

QCoro::Task<void> MemorySessionStore::save(QByteArray session)
{
    m_session = std::move(session);
    co_return;
}

QCoro::Task<void> MemorySessionStore::clear()
{
    m_session.reset();
    co_return;
}
