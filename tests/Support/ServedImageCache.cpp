#include "ServedImageCache.h"

#include <QBuffer>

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
    if (const auto served = m_served.constFind(url); served != m_served.constEnd())
        co_return *served;
    if (!m_networkAllowed)
        co_return std::nullopt;
    co_return co_await ImageCache::download(url);
}
