#include "AttachmentRules.h"

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Platform/Foundation/OwnFileName.h"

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

AttachmentError AttachmentError::storageFull()
{
    return { Kind::StorageFull, 0, 0, {} };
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
    case Kind::StorageFull:
        return QStringLiteral("Your storage on the server is full. Delete files you no longer need from "
                              "your notes, then add this one again.");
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

namespace {

struct KnownType
{
    QLatin1StringView extension;
    QLatin1StringView mimeType;
};

// The desktop's database names some of these differently (eps as
// "image/x-eps", avi as "video/vnd.avi"), so the table decides first.
constexpr KnownType KnownTypes[] {
    { QLatin1StringView("jpg"), QLatin1StringView("image/jpeg") },
    { QLatin1StringView("jpeg"), QLatin1StringView("image/jpeg") },
    { QLatin1StringView("png"), QLatin1StringView("image/png") },
    { QLatin1StringView("gif"), QLatin1StringView("image/gif") },
    { QLatin1StringView("webp"), QLatin1StringView("image/webp") },
    { QLatin1StringView("heic"), QLatin1StringView("image/heic") },
    { QLatin1StringView("mp4"), QLatin1StringView("video/mp4") },
    { QLatin1StringView("m4v"), QLatin1StringView("video/mp4") },
    { QLatin1StringView("mov"), QLatin1StringView("video/quicktime") },
    { QLatin1StringView("avi"), QLatin1StringView("video/x-msvideo") },
    { QLatin1StringView("mkv"), QLatin1StringView("video/x-matroska") },
    { QLatin1StringView("webm"), QLatin1StringView("video/webm") },
    { QLatin1StringView("mpeg"), QLatin1StringView("video/mpeg") },
    { QLatin1StringView("mpg"), QLatin1StringView("video/mpeg") },
    { QLatin1StringView("pdf"), QLatin1StringView("application/pdf") },
    { QLatin1StringView("zip"), QLatin1StringView("application/zip") },
    { QLatin1StringView("psd"), QLatin1StringView("image/vnd.adobe.photoshop") },
    { QLatin1StringView("ai"), QLatin1StringView("application/illustrator") },
    { QLatin1StringView("eps"), QLatin1StringView("application/postscript") },
};

const KnownType* knownByExtension(const QString& extension)
{
    for (const KnownType& known : KnownTypes) {
        if (extension == known.extension)
            return &known;
    }
    return nullptr;
}

} // namespace

std::optional<QString> mimeType(const QString& extension)
{
    const QString key = extension.toLower();
    if (const KnownType* known = knownByExtension(key))
        return QString(known->mimeType);
    if (key.isEmpty())
        return std::nullopt;
    const QMimeType type
        = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + key, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return std::nullopt;
    return type.name();
}

QLatin1StringView ownExtension(const QString& extension, const QString& mimeType)
{
    if (const KnownType* known = knownByExtension(extension.toLower()))
        return known->extension;
    for (const KnownType& known : KnownTypes) {
        if (mimeType == known.mimeType)
            return known.extension;
    }
    return {};
}

QString localFileName(const LocalNoteAttachment& attachment)
{
    return OwnFileName::of(
        attachment.localId(), ownExtension(attachment.fileExtension(), attachment.mimeType()));
}

QString cachedCopy(const LocalNoteAttachment& attachment)
{
    return OwnFileName::in(OwnFileName::attachmentCopies(), attachment.localId(),
        ownExtension(attachment.fileExtension(), attachment.mimeType()));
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
