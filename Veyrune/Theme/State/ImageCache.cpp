#include "ImageCache.h"

#include "Veyrune/Platform/Foundation/OffMainThread.h"
#include "Veyrune/Platform/Foundation/OwnFileName.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr int MemoryCostLimitKiB = 64 * 1024;
constexpr int DownloadTimeoutMs = 30'000;

int costOf(const QImage& image)
{
    return int(qMax<qsizetype>(1, image.sizeInBytes() / 1024));
}

std::optional<QImage> decoded(const QByteArray& bytes)
{
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes))
        return std::nullopt;
    return image;
}

} // namespace

ImageCache::ImageCache(QString directory, QObject* parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_memory(MemoryCostLimitKiB)
{
    m_network.setTransferTimeout(DownloadTimeoutMs);
}

ImageCache::~ImageCache() = default;

QString ImageCache::defaultDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("images"));
}

QString ImageCache::filePath(const QUrl& url) const
{
    // The address holds a path another user synced: the file is named by an
    // id made from it, never by the path itself.
    static const QUuid space = QUuid::fromString(QStringLiteral("{6f1c2a3e-54a7-4c3b-9a43-2f0d7b9e51c8}"));
    return OwnFileName::in(m_directory, QUuid::createUuidV5(space, url.toEncoded()));
}

QCoro::Task<std::optional<QImage>> ImageCache::image(QUrl url)
{
    if (const QImage* cached = m_memory.object(url))
        co_return *cached;
    if (const auto loading = m_loading.constFind(url); loading != m_loading.constEnd()) {
        const QFuture<std::optional<QImage>> shared = *loading;
        co_return co_await shared;
    }
    auto promise = std::make_shared<QPromise<std::optional<QImage>>>();
    promise->start();
    m_loading.insert(url, promise->future());
    QPointer<ImageCache> self(this);
    const std::optional<QImage> result = co_await load(url, m_generation);
    if (self)
        self->m_loading.remove(url);
    promise->addResult(result);
    promise->finish();
    co_return result;
}

QCoro::Task<std::optional<QImage>> ImageCache::load(QUrl url, quint64 generation)
{
    QPointer<ImageCache> self(this);
    const QString path = filePath(url);
    // Futures are named rather than made inside the co_await expression: GCC 12
    // can destroy such temporaries twice.
    const QFuture<std::optional<QImage>> reading = OffMainThread::run([path]() -> std::optional<QImage> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return decoded(file.readAll());
    });
    const std::optional<QImage> fromDisk = co_await reading;
    if (!self)
        co_return fromDisk;
    if (fromDisk) {
        if (generation == m_generation)
            m_memory.insert(url, new QImage(*fromDisk), costOf(*fromDisk));
        co_return fromDisk;
    }

    const std::optional<QByteArray> bytes = co_await download(url);
    if (!self || !bytes)
        co_return std::nullopt;
    const QString directory = m_directory;
    const bool keep = generation == m_generation;
    const QFuture<std::optional<QImage>> decoding = OffMainThread::run([bytes, path, directory, keep] {
        std::optional<QImage> picture = decoded(*bytes);
        if (picture && keep && QDir().mkpath(directory)) {
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size())
                file.commit();
        }
        return picture;
    });
    const std::optional<QImage> image = co_await decoding;
    if (self && image && generation == m_generation)
        m_memory.insert(url, new QImage(*image), costOf(*image));
    co_return image;
}

QCoro::Task<std::optional<QByteArray>> ImageCache::download(QUrl url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaxDownloadBytes)
            reply->abort();
    });
    co_await reply;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)
        co_return std::nullopt;
    co_return reply->readAll();
}

void ImageCache::clear()
{
    ++m_generation;
    m_memory.clear();
    QDir(m_directory).removeRecursively();
}
