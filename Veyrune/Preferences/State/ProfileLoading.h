#pragma once

#include "Veyrune/Backend/ProfileRecords.h"
#include "Veyrune/Platform/Backend/User.h"

#include <QCoro/QCoroTask>

#include <optional>

class BackendClient;
class ImageCache;
class ThemeManager;
class UserDefaults;

// Loading the signed-in user's profile, shared by the preferences window's
// header and the Account tab: the session's user and their "profiles" row,
// the name they settle (DisplayName) and the picture, which the theme holds
// for every window.
namespace ProfileLoading {

struct Loaded
{
    User user;
    ProfileRecord record;
};

// None when there is no session or not exactly one row could be read.
QCoro::Task<std::optional<Loaded>> fetch(BackendClient& backend);

// The user's address: the sign-in one, else the row's (an account made
// without an address may still have one on its row).
std::optional<QString> authEmail(const Loaded& loaded);

// The name to show after `loaded`, stored as "profile.displayName" when the
// row settled a new one; `current` otherwise.
QString applyName(UserDefaults& defaults, const Loaded& loaded, const QString& current);

// The row's picture path goes to the theme; an empty one leaves the theme's.
void applyPicturePath(ThemeManager& theme, const ProfileRecord& record);

// Downloads the theme's picture, `side` pixels square, into the theme;
// none when the theme has no path or the download fails.
QCoro::Task<void> loadPicture(BackendClient& backend, ImageCache& images, ThemeManager& theme, int side);

} // namespace ProfileLoading
