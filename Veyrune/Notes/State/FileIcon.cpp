#include "FileIcon.h"

#include <QHash>

namespace FileIcon {

QString symbolFor(const QString& extension)
{
    static const QString photo = QStringLiteral("photo.fill");
    static const QString video = QStringLiteral("video.fill");
    static const QHash<QString, QString> table {
        { QStringLiteral("pdf"), QStringLiteral("doc.fill") },
        { QStringLiteral("zip"), QStringLiteral("doc.zipper") },
        { QStringLiteral("psd"), photo },
        { QStringLiteral("ai"), QStringLiteral("paintbrush.fill") },
        { QStringLiteral("eps"), QStringLiteral("paintbrush.fill") },
        { QStringLiteral("mp4"), video },
        { QStringLiteral("mov"), video },
        { QStringLiteral("avi"), video },
        { QStringLiteral("mkv"), video },
        { QStringLiteral("webm"), video },
        { QStringLiteral("mpeg"), video },
        { QStringLiteral("jpg"), photo },
        { QStringLiteral("jpeg"), photo },
        { QStringLiteral("png"), photo },
        { QStringLiteral("gif"), photo },
        { QStringLiteral("webp"), photo },
        { QStringLiteral("heic"), photo },
    };
    return table.value(extension.toLower(), QStringLiteral("doc.fill"));
}

} // namespace FileIcon
