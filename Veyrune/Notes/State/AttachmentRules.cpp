#include "AttachmentRules.h"

#include <QHash>
#include <QLocale>
#include <QMimeDatabase>

AttachmentError AttachmentError::tooLarge(qint64 size, qint64 maxSize)
{
    return { Kind::FileTooLarge, size, maxSize, {} };
}

AttachmentError AttachmentError::unsupported(const QString& extension)
{
    return { Kind::UnsupportedFileType, 0, 0, extension };
}

AttachmentError AttachmentError::uploadFailed(const QString& reason)
{
    return { Kind::UploadFailed, 0, 0, reason };
}

AttachmentError AttachmentError::downloadFailed(const QString& reason)
{
    return { Kind::DownloadFailed, 0, 0, reason };
}

QString AttachmentError::description() const
{
    switch (kind) {
    case Kind::FileTooLarge: {
        const QLocale locale;
        return QStringLiteral("The file is %1, larger than the %2 an attachment may have")
            .arg(locale.formattedDataSize(size), locale.formattedDataSize(maxSize));
    }
    case Kind::UnsupportedFileType:
        return QStringLiteral("File type '.") + detail + QStringLiteral("' is not supported");
    case Kind::UploadFailed:
        return QStringLiteral("Upload failed: ") + detail;
    case Kind::DownloadFailed:
        return QStringLiteral("Download failed: ") + detail;
    }
    return detail;
}

namespace AttachmentRules {

const QStringList& allowedMimeTypes()
{
    static const QStringList types { QStringLiteral("image/jpeg"), QStringLiteral("image/png"),
        QStringLiteral("image/gif"), QStringLiteral("image/webp"), QStringLiteral("image/heic"),
        QStringLiteral("video/mp4"), QStringLiteral("video/quicktime"), QStringLiteral("video/x-msvideo"),
        QStringLiteral("video/x-matroska"), QStringLiteral("video/webm"), QStringLiteral("video/mpeg"),
        QStringLiteral("application/pdf"), QStringLiteral("application/zip"),
        QStringLiteral("application/x-zip-compressed"), QStringLiteral("application/x-photoshop"),
        QStringLiteral("image/vnd.adobe.photoshop"), QStringLiteral("application/postscript"),
        QStringLiteral("application/illustrator") };
    return types;
}

QString fileExtension(const QString& fileName)
{
    return fileName.section(u'.', -1).toLower();
}

std::optional<QString> mimeType(const QString& extension)
{
    // The desktop's database names some of these differently (eps as
    // "image/x-eps", avi as "video/vnd.avi"), so the table decides first.
    static const QHash<QString, QString> table {
        { QStringLiteral("jpg"), QStringLiteral("image/jpeg") },
        { QStringLiteral("jpeg"), QStringLiteral("image/jpeg") },
        { QStringLiteral("png"), QStringLiteral("image/png") },
        { QStringLiteral("gif"), QStringLiteral("image/gif") },
        { QStringLiteral("webp"), QStringLiteral("image/webp") },
        { QStringLiteral("heic"), QStringLiteral("image/heic") },
        { QStringLiteral("mp4"), QStringLiteral("video/mp4") },
        { QStringLiteral("m4v"), QStringLiteral("video/mp4") },
        { QStringLiteral("mov"), QStringLiteral("video/quicktime") },
        { QStringLiteral("avi"), QStringLiteral("video/x-msvideo") },
        { QStringLiteral("mkv"), QStringLiteral("video/x-matroska") },
        { QStringLiteral("webm"), QStringLiteral("video/webm") },
        { QStringLiteral("mpeg"), QStringLiteral("video/mpeg") },
        { QStringLiteral("mpg"), QStringLiteral("video/mpeg") },
        { QStringLiteral("pdf"), QStringLiteral("application/pdf") },
        { QStringLiteral("zip"), QStringLiteral("application/zip") },
        { QStringLiteral("psd"), QStringLiteral("image/vnd.adobe.photoshop") },
        { QStringLiteral("ai"), QStringLiteral("application/illustrator") },
        { QStringLiteral("eps"), QStringLiteral("application/postscript") },
    };
    const QString key = extension.toLower();
    if (const auto known = table.constFind(key); known != table.cend())
        return *known;
    if (key.isEmpty())
        return std::nullopt;
    const QMimeType type
        = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + key, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return std::nullopt;
    return type.name();
}

QString storageSafeFileName(const QString& fileName)
{
    QString safe;
    safe.reserve(fileName.size());
    for (const char32_t codePoint : fileName.toUcs4()) {
        const bool kept = QChar::isLetterOrNumber(codePoint) || QChar::isMark(codePoint) || codePoint == U'-'
            || codePoint == U'_' || codePoint == U'.';
        if (kept)
            safe.append(QString::fromUcs4(&codePoint, 1));
        else
            safe.append(u'_');
    }
    return safe;
}

Result<QString, AttachmentError> check(qint64 size, const QString& fileName)
{
    if (size > MaxSize)
        return AttachmentError::tooLarge(size, MaxSize);
    const QString extension = fileExtension(fileName);
    const std::optional<QString> type = mimeType(extension);
    if (!type || !allowedMimeTypes().contains(*type))
        return AttachmentError::unsupported(extension);
    return *type;
}

QString upperId(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString fileKey(const QUuid& userId, const QUuid& noteId, const QUuid& fileId, const QString& fileName)
{
    return upperId(userId) + u'/' + upperId(noteId) + u'/' + upperId(fileId) + u'_'
        + storageSafeFileName(fileName);
}

QString thumbnailKey(const QUuid& userId, const QUuid& noteId, const QUuid& fileId)
{
    return upperId(userId) + u'/' + upperId(noteId) + u'/' + upperId(fileId) + QStringLiteral("_thumb.jpg");
}

} // namespace AttachmentRules
