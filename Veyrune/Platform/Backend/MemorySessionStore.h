#pragma once

#include "SessionStore.h"

// Keeps the session for the life of the process only.
class MemorySessionStore : public SessionStore
{
public:
    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<void> save(QByteArray session) override;
    QCoro::Task<void> clear() override;

private:
    std::optional<QByteArray> m_session;
};
