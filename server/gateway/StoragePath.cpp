#include "StoragePath.h"

#include <QStringList>

namespace StoragePath {

bool isValidKey(const QString& key)
{
    constexpr qsizetype MaximumKeyLength = 1024;
    if (key.isEmpty() || key.size() > MaximumKeyLength || key.startsWith(u'/') || key.contains(u'\\'))
        return false;
    for (const QChar c : key) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    for (const QString& segment : key.split(u'/')) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return false;
    }
    return true;
}

bool isInUserFolder(const QString& key, const QString& userId)
{
    const qsizetype slash = key.indexOf(u'/');
    return slash > 0 && !userId.isEmpty()
        && QStringView(key).left(slash).compare(userId, Qt::CaseInsensitive) == 0;
}

} // namespace StoragePath
