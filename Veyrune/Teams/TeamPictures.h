#pragma once

#include <QString>

#include <optional>

class CachedProfilePictureView;
class ImageCache;
class QWidget;
class StorageClient;
class ThemeManager;

// The round avatars of the team screens, one way for teams, members and
// people found: the picture when there is one, else the letters on a circle
// of the theme's colour.
struct TeamPictures
{
    ThemeManager& theme;
    StorageClient& storage;
    ImageCache& images;

    // `side` logical pixels; `path` the picture's path in the profile pictures' bucket.
    CachedProfilePictureView* avatar(
        const QString& initials, const std::optional<QString>& path, int side, QWidget* parent) const;
};
