#include "StoragePath.h"

#include <QStringList>

namespace StoragePath {

namespace {
constexpr qsizetype MaximumKeyLength = 1024;
// A segment becomes a file or folder name on disk.
constexpr qsizetype MaximumSegmentBytes = 255;
} // namespace

std::optional<QString> problemWith(const QString& key)
{
    if (key.isEmpty())
        return QStringLiteral("the key is empty");
    if (key.size() > MaximumKeyLength)
        return QStringLiteral("the key is longer than %1 characters").arg(MaximumKeyLength);
    if (key.startsWith(u'/'))
        return QStringLiteral("the key starts with \"/\"");
    for (const QChar c : key) {
        if (c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("the key contains a backslash or a control character");
    }
    for (const QString& segment : key.split(u'/')) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return QStringLiteral("the key has an empty, \".\" or \"..\" part between slashes");
        if (segment.toUtf8().size() > MaximumSegmentBytes)
            return QStringLiteral("a part of the key between slashes is longer than %1 bytes")
                .arg(MaximumSegmentBytes);
    }
    return std::nullopt;
}

bool isInUserFolder(const QString& key, const QString& userId)
{
    const qsizetype slash = key.indexOf(u'/');
    return slash > 0 && !userId.isEmpty()
        && QStringView(key).left(slash).compare(userId, Qt::CaseInsensitive) == 0;
}

const QStringList& reservedBucketNames()
{
    static const QStringList reserved { QStringLiteral("list"), QStringLiteral("sign"),
        QStringLiteral("move"), QStringLiteral("copy"), QStringLiteral("info"), QStringLiteral("upload"),
        QStringLiteral("public"), QStringLiteral("authenticated") };
    return reserved;
}

} // namespace StoragePath
