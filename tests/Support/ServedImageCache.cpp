#include "ServedImageCache.h"

#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QPointer>

#include <chrono>

ServedImageCache::ServedImageCache(QString directory, bool networkAllowed)
    : ImageCache(std::move(directory))
    , m_networkAllowed(networkAllowed)
{ }

void ServedImageCache::serve(const QUrl& url, const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    serve(url, png);
}

QCoro::Task<std::optional<QByteArray>> ServedImageCache::download(QUrl url)
{
    m_downloads.append(url);
    // A real download answers on a later turn of the event loop. Answering in
    // the same turn would race a test that serves a picture right after asking
    // for it: the cache's disk lookup can finish before the test's next line.
    // The test may end, and this cache go with its environment, before then.
    const QPointer<ServedImageCache> self(this);
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self)
        co_return std::nullopt;
    if (const auto served = m_served.constFind(url); served != m_served.constEnd())
        co_return *served;
    if (!m_networkAllowed)
        co_return std::nullopt;
    co_return co_await ImageCache::download(url);
}
