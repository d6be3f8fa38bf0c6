#pragma once

#include <QString>

// Object keys inside a bucket: relative, no "." or ".." segment, no empty
// segment, no NUL, backslash or other control character, so that a key can
// never name a file outside its bucket's folder.
namespace StoragePath {

bool isValidKey(const QString& key);

// The key's first folder is the uploader's user id (compared without case,
// as clients write UUIDs in either).
bool isInUserFolder(const QString& key, const QString& userId);

} // namespace StoragePath
