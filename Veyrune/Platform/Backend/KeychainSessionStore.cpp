#include "KeychainSessionStore.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace {

bool isMissingEntry(QKeychain::Error error)
{
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

template <typename Job>
QCoro::Task<void> run(Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

} // namespace

KeychainSessionStore::KeychainSessionStore(QString key)
    : m_key(std::move(key))
{ }

QString KeychainSessionStore::keyFor(const QString& backendUrl)
{
    return QStringLiteral("session:") + backendUrl;
}

QCoro::Task<std::optional<QByteArray>> KeychainSessionStore::load()
{
    if (m_keyringFailed)
        co_return co_await m_memory.load();
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(m_key);
    co_await run(job);
    if (job.error() == QKeychain::NoError)
        co_return job.binaryData();
    if (!isMissingEntry(job.error()))
        fallBackToMemory(job.errorString());
    co_return std::nullopt;
}

QCoro::Task<void> KeychainSessionStore::save(QByteArray session)
{
    if (!m_keyringFailed) {
        QKeychain::WritePasswordJob job(Service);
        job.setKey(m_key);
        job.setBinaryData(session);
        co_await run(job);
        if (job.error() == QKeychain::NoError)
            co_return;
        fallBackToMemory(job.errorString());
    }
    co_await m_memory.save(std::move(session));
}

QCoro::Task<void> KeychainSessionStore::clear()
{
    co_await m_memory.clear();
    if (m_keyringFailed)
        co_return;
    QKeychain::DeletePasswordJob job(Service);
    job.setKey(m_key);
    co_await run(job);
    if (!isMissingEntry(job.error()))
        fallBackToMemory(job.errorString());
}

void KeychainSessionStore::fallBackToMemory(const QString& reason)
{
    if (m_keyringFailed)
        return;
    m_keyringFailed = true;
    Log::line(u"[Auth]", Log::Marker::Warning,
        QStringLiteral("System keyring unavailable (%1): the session is kept in memory only and will not "
                       "survive a restart")
            .arg(reason));
}
