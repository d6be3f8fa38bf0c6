#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>

class ImageCache;
class StorageClient;

// When a profile picture view downloads and what it shows: a scaled copy of
// the picture at its path (three pixels per point of the view's size), at
// most once per path for the life of the view, through the picture cache.
// A path that becomes none leaves the last picture shown; a path whose
// download failed is not asked for again until another path came between.
class ProfilePictureLoader : public QObject
{
    Q_OBJECT

public:
    ProfilePictureLoader(StorageClient& storage, ImageCache& cache, qreal size, QObject* parent = nullptr);

    std::optional<QString> profilePictureUrl() const { return m_path; }
    // A changed path loads at once.
    void setProfilePictureUrl(const std::optional<QString>& path);
    // The view runs this when it is shown.
    void loadImage();

    // The side of the copy asked for: three pixels per point unless set.
    int pixels() const { return m_pixels.value_or(int(m_size * 3)); }
    void setPixels(int pixels) { m_pixels = pixels; }
    QImage loadedImage() const { return m_loadedImage; }
    bool isLoading() const { return m_isLoading; }
    // The path of the last download started.
    std::optional<QString> currentUrl() const { return m_currentUrl; }

Q_SIGNALS:
    void changed();

private:
    StorageClient& m_storage;
    ImageCache& m_cache;
    qreal m_size;
    std::optional<int> m_pixels;
    std::optional<QString> m_path;
    QImage m_loadedImage;
    bool m_isLoading = false;
    std::optional<QString> m_currentUrl;
};
