#include "FileIcon.h"

#include <QHash>

namespace FileIcon {

QString symbolFor(const QString& extension, Unknown unknown)
{
    static const QString photo = QStringLiteral("photo.fill");
    static const QString video = QStringLiteral("video.fill");
    static const QString music = QStringLiteral("music.note");
    static const QString archive = QStringLiteral("doc.zipper");
    static const QString drawing = QStringLiteral("paintbrush.fill");
    static const QHash<QString, QString> table {
        { QStringLiteral("pdf"), QStringLiteral("doc.fill") },
        { QStringLiteral("zip"), archive },
        { QStringLiteral("rar"), archive },
        { QStringLiteral("7z"), archive },
        { QStringLiteral("psd"), photo },
        { QStringLiteral("ai"), drawing },
        { QStringLiteral("eps"), drawing },
        { QStringLiteral("mp4"), video },
        { QStringLiteral("mov"), video },
        { QStringLiteral("avi"), video },
        { QStringLiteral("mkv"), video },
        { QStringLiteral("webm"), video },
        { QStringLiteral("mpeg"), video },
        { QStringLiteral("mp3"), music },
        { QStringLiteral("wav"), music },
        { QStringLiteral("m4a"), music },
        { QStringLiteral("jpg"), photo },
        { QStringLiteral("jpeg"), photo },
        { QStringLiteral("png"), photo },
        { QStringLiteral("gif"), photo },
        { QStringLiteral("webp"), photo },
        { QStringLiteral("heic"), photo },
    };
    return table.value(
        extension.toLower(), unknown == Unknown::page ? QStringLiteral("doc") : QStringLiteral("doc.fill"));
}

QString documentSymbolFor(const QString& extension)
{
    static const QString drawing = QStringLiteral("paintbrush.fill");
    static const QHash<QString, QString> table {
        { QStringLiteral("zip"), QStringLiteral("doc.zipper") },
        { QStringLiteral("psd"), QStringLiteral("photo.on.rectangle.angled") },
        { QStringLiteral("ai"), drawing },
        { QStringLiteral("eps"), drawing },
    };
    return table.value(extension.toLower(), QStringLiteral("doc.fill"));
}

} // namespace FileIcon
