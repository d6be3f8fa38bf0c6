#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Object keys inside a bucket: relative, no "." or ".." segment, no empty
// segment, no NUL, backslash or other control character, so that a key can
// never name a file outside its bucket's folder; and no segment longer than
// a file name may be.
namespace StoragePath {

// What is wrong with a key, said for the person who sent it; nothing for a
// key that may be used.
std::optional<QString> problemWith(const QString& key);

// The key's first folder is the uploader's user id (compared without case,
// as clients write UUIDs in either).
bool isInUserFolder(const QString& key, const QString& userId);

// Words of the storage addresses ("list", "sign", "public" …), which no
// bucket may be named, so that such an address never reads as one. The
// database refuses the same names for buckets.
const QStringList& reservedBucketNames();

} // namespace StoragePath
