#include "FileIcon.h"

#include <QHash>

namespace FileIcon {

namespace {

const QString Photo = QStringLiteral("photo.fill");
const QString Video = QStringLiteral("video.fill");
const QString Archive = QStringLiteral("doc.zipper");
const QString FilledPage = QStringLiteral("doc.fill");
const QString Drawing = QStringLiteral("paintbrush.fill");

const QHash<QString, QString>& cardTable()
{
    static const QHash<QString, QString> table {
        { QStringLiteral("pdf"), FilledPage },
        { QStringLiteral("zip"), Archive },
        { QStringLiteral("psd"), Photo },
        { QStringLiteral("ai"), Drawing },
        { QStringLiteral("eps"), Drawing },
        { QStringLiteral("mp4"), Video },
        { QStringLiteral("mov"), Video },
        { QStringLiteral("avi"), Video },
        { QStringLiteral("mkv"), Video },
        { QStringLiteral("webm"), Video },
        { QStringLiteral("mpeg"), Video },
        { QStringLiteral("jpg"), Photo },
        { QStringLiteral("jpeg"), Photo },
        { QStringLiteral("png"), Photo },
        { QStringLiteral("gif"), Photo },
        { QStringLiteral("webp"), Photo },
        { QStringLiteral("heic"), Photo },
    };
    return table;
}

const QHash<QString, QString>& odysseyTable()
{
    static const QString music = QStringLiteral("music.note");
    static const QHash<QString, QString> table {
        { QStringLiteral("pdf"), FilledPage },
        { QStringLiteral("jpg"), Photo },
        { QStringLiteral("jpeg"), Photo },
        { QStringLiteral("png"), Photo },
        { QStringLiteral("gif"), Photo },
        { QStringLiteral("heic"), Photo },
        { QStringLiteral("mp4"), Video },
        { QStringLiteral("mov"), Video },
        { QStringLiteral("avi"), Video },
        { QStringLiteral("mp3"), music },
        { QStringLiteral("wav"), music },
        { QStringLiteral("m4a"), music },
        { QStringLiteral("zip"), Archive },
        { QStringLiteral("rar"), Archive },
        { QStringLiteral("7z"), Archive },
    };
    return table;
}

} // namespace

QString symbolFor(const QString& extension, Table table)
{
    const QString key = extension.toLower();
    if (table == Table::odyssey)
        return odysseyTable().value(key, QStringLiteral("doc"));
    return cardTable().value(key, FilledPage);
}

QString documentSymbolFor(const QString& extension)
{
    static const QHash<QString, QString> table {
        { QStringLiteral("zip"), Archive },
        { QStringLiteral("psd"), QStringLiteral("photo.on.rectangle.angled") },
        { QStringLiteral("ai"), Drawing },
        { QStringLiteral("eps"), Drawing },
    };
    return table.value(extension.toLower(), FilledPage);
}

} // namespace FileIcon
