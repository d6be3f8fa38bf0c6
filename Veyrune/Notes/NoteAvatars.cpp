#include "NoteAvatars.h"

#include "Veyrune/Theme/State/ProfilePictureLoader.h"

NoteAvatars::NoteAvatars(StorageClient& storage, ImageCache& cache, qreal points, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
    , m_cache(cache)
    , m_points(points)
{ }

NoteAvatars::~NoteAvatars() = default;

QImage NoteAvatars::picture(const std::optional<QString>& path)
{
    if (!path || path->isEmpty())
        return {};
    ProfilePictureLoader*& loader = m_loaders[*path];
    if (!loader) {
        loader = new ProfilePictureLoader(m_storage, m_cache, m_points, this);
        connect(loader, &ProfilePictureLoader::changed, this, &NoteAvatars::changed);
        loader->setProfilePictureUrl(*path);
    }
    return loader->loadedImage();
}
