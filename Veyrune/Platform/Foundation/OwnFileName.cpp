#include "OwnFileName.h"

#include "UuidText.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr qsizetype MaxExtensionLength = 8;

bool isPlainExtension(QLatin1StringView extension)
{
    if (extension.isEmpty() || extension.size() > MaxExtensionLength)
        return false;
    return std::all_of(extension.begin(), extension.end(),
        [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

} // namespace

namespace OwnFileName {

QString of(const QUuid& id, QLatin1StringView extension)
{
    if (!isPlainExtension(extension))
        return uuidText(id);
    return uuidText(id) + u'.' + extension;
}

QString in(const QString& folder, const QUuid& id, QLatin1StringView extension)
{
    return QDir(folder).filePath(of(id, extension));
}

void removeAll(const QString& folder, const QUuid& id)
{
    const QDir dir(folder);
    const QString name = uuidText(id);
    for (const QString& file :
        dir.entryList({ name, name + QStringLiteral(".*") }, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(file));
}

QString attachmentCopies()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("videos"));
}

} // namespace OwnFileName
