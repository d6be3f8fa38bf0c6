#include "ProfilePictureLoader.h"

#include "ImageCache.h"
#include "ProfilePics.h"

#include "Veyrune/Platform/Backend/StorageClient.h"

#include <QPointer>

namespace {
constexpr int Quality = 80;
} // namespace

ProfilePictureLoader::ProfilePictureLoader(
    StorageClient& storage, ImageCache& cache, qreal size, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
    , m_cache(cache)
    , m_size(size)
{ }

void ProfilePictureLoader::setProfilePictureUrl(const std::optional<QString>& path)
{
    if (std::exchange(m_path, path) != path)
        loadImage();
}

void ProfilePictureLoader::loadImage()
{
    if (!m_path || m_path == m_currentUrl)
        return;
    const QString path = *m_path;
    const QUrl address
        = m_storage.publicUrl(ProfilePics::Bucket, path, ImageTransform { pixels(), pixels(), Quality });
    m_currentUrl = path;
    m_isLoading = true;
    Q_EMIT changed();

    [](QPointer<ProfilePictureLoader> self, ImageCache& cache, QUrl address,
        QString path) -> QCoro::Task<void> {
        const std::optional<QImage> image = co_await cache.image(address);
        // A newer path took over while this one downloaded: its answer counts, not this one.
        if (!self || self->m_currentUrl != path)
            co_return;
        self->m_isLoading = false;
        if (image)
            self->m_loadedImage = *image;
        Q_EMIT self->changed();
    }(this, m_cache, address, path);
}
