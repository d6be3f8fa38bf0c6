#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class ImageCache;
class ProfilePictureLoader;
class StorageClient;

// The authors' profile pictures of one notes thread, for its painted rows:
// one download per picture path through the picture cache, the first time a
// row asks for it. A thread has few authors, so each path's loader is kept
// for the life of the thread.
class NoteAvatars : public QObject
{
    Q_OBJECT

public:
    // `points`: the side of the avatar as the rows draw it.
    NoteAvatars(StorageClient& storage, ImageCache& cache, qreal points, QObject* parent = nullptr);
    ~NoteAvatars() override;

    // The picture at `path` once it has loaded; a null image before, after
    // a failure, and for none (the row then draws its placeholder).
    QImage picture(const std::optional<QString>& path);

Q_SIGNALS:
    // A picture arrived: the rows that show it draw again.
    void changed();

private:
    StorageClient& m_storage;
    ImageCache& m_cache;
    qreal m_points;
    QHash<QString, ProfilePictureLoader*> m_loaders;
};
