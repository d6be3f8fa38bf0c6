#pragma once

#include <QString>

// The storage bucket of profile pictures and panel backgrounds. Its objects
// are referred to by path ("<USER-ID>/profile.jpg"), never by address; a
// view asks the storage client for the address of the size it shows.
namespace ProfilePics {
inline const QString Bucket = QStringLiteral("Profile Pics");
} // namespace ProfilePics
