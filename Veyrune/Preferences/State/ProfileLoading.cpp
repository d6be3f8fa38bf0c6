#include "ProfileLoading.h"

#include "DisplayName.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/State/ImageCache.h"
#include "Veyrune/Theme/State/ProfilePics.h"
#include "Veyrune/Theme/State/ThemeManager.h"

namespace {
constexpr int PictureQuality = 80;
} // namespace

namespace ProfileLoading {

QCoro::Task<std::optional<Loaded>> fetch(BackendClient& backend)
{
    const BackendResult<std::optional<QString>> token = co_await backend.auth().accessToken();
    if (!token || !*token)
        co_return std::nullopt;
    const std::optional<User> user = backend.auth().currentUser();
    if (!user)
        co_return std::nullopt;
    const BackendResult<QList<ProfileRecord>> rows
        = co_await backend.from(QStringLiteral("profiles"))
              .select(QStringLiteral("id, display_name, email, profile_picture_url"))
              .eq(QStringLiteral("id"), user->id)
              .decodeRows<ProfileRecord>();
    if (!rows || rows->size() != 1)
        co_return std::nullopt;
    co_return Loaded { *user, rows->first() };
}

std::optional<QString> authEmail(const Loaded& loaded)
{
    return !loaded.user.email.isEmpty() ? std::optional(loaded.user.email) : loaded.record.email;
}

QString applyName(UserDefaults& defaults, const Loaded& loaded, const QString& current)
{
    const std::optional<QString> name = DisplayName::settled(
        loaded.record.displayName, loaded.user.userMetadata, current, authEmail(loaded).value_or(QString()));
    if (!name)
        return current;
    defaults.set(DisplayName::Key, *name);
    return *name;
}

void applyPicturePath(ThemeManager& theme, const ProfileRecord& record)
{
    if (record.profilePictureUrl && !record.profilePictureUrl->isEmpty())
        theme.setProfilePictureURL(record.profilePictureUrl);
}

QCoro::Task<void> loadPicture(BackendClient& backend, ImageCache& images, ThemeManager& theme, int side)
{
    const std::optional<QString> path = theme.profilePictureURL();
    if (!path) {
        theme.setProfilePictureImage({});
        co_return;
    }
    const QUrl address = backend.storage().publicUrl(
        ProfilePics::Bucket, *path, ImageTransform { side, side, PictureQuality });
    const std::optional<QImage> image = co_await images.image(address);
    // Another load may have moved the path on meanwhile; its answer counts.
    if (theme.profilePictureURL() != path)
        co_return;
    theme.setProfilePictureImage(image.value_or(QImage()));
}

} // namespace ProfileLoading
