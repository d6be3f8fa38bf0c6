#pragma once

#include "MemorySessionStore.h"

#include <QString>

// Keeps the session in the system keyring (Secret Service) under service
// "veyrune" and one key per backend. Where no keyring answers, the session
// lives in memory for this run only and a warning says so once; it is never
// written to disk in the clear.
class KeychainSessionStore : public SessionStore
{
public:
    static inline const QString Service = QStringLiteral("veyrune");

    explicit KeychainSessionStore(QString key);

    // The key a backend's session is stored under.
    static QString keyFor(const QString& backendUrl);

    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<void> save(QByteArray session) override;
    QCoro::Task<void> clear() override;

    bool usesKeyring() const { return !m_keyringFailed; }
    bool remembers() const override { return usesKeyring(); }

private:
    void fallBackToMemory(const QString& reason);

    QString m_key;
    bool m_keyringFailed = false;
    MemorySessionStore m_memory;
};
