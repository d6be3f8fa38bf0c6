#include "LocalNoteAttachment.h"

#include "FieldEntry.h"

#include "Veyrune/Platform/Foundation/Clock.h"

using namespace FieldEntry;

PropertyList LocalNoteAttachment::schemaMetadata()
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        of<QUuid>("noteId"),
        of<QUuid>("userId"),
        of<QString>("fileName"),
        of<QString>("filePath"),
        of<qint64>("fileSize").int64(),
        of<QString>("mimeType"),
        of<QString>("fileExtension"),
        of<std::optional<qint64>>("videoDurationSeconds"),
        of<std::optional<qint64>>("videoWidth"),
        of<std::optional<qint64>>("videoHeight"),
        of<std::optional<QString>>("thumbnailPath"),
        of<QString>("moderationStatus"),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<std::optional<QDateTime>>("deletedAt"),
        of<bool>("pending").defaultTo(true),
    };
}

LocalNoteAttachment::LocalNoteAttachment(const QUuid& localId, const QUuid& noteId, const QUuid& userId,
    const QString& fileName, const QString& filePath, qint64 fileSize, const QString& mimeType,
    const QString& fileExtension, std::optional<qint64> videoDurationSeconds,
    std::optional<qint64> videoWidth, std::optional<qint64> videoHeight,
    const std::optional<QString>& thumbnailPath, const QString& moderationStatus)
{
    setLocalId(localId);
    setNoteId(noteId);
    setUserId(userId);
    setFileName(fileName);
    setFilePath(filePath);
    setFileSize(fileSize);
    setMimeType(mimeType);
    setFileExtension(fileExtension);
    setVideoDurationSeconds(videoDurationSeconds);
    setVideoWidth(videoWidth);
    setVideoHeight(videoHeight);
    setThumbnailPath(thumbnailPath);
    setModerationStatus(moderationStatus);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}

bool LocalNoteAttachment::isImage() const
{
    const QString type = mimeType();
    return type.startsWith(QLatin1String("image/")) && type != QLatin1String("image/vnd.adobe.photoshop");
}

bool LocalNoteAttachment::isVideo() const
{
    return mimeType().startsWith(QLatin1String("video/"));
}

std::optional<QString> LocalNoteAttachment::formattedDuration() const
{
    const std::optional<qint64> duration = videoDurationSeconds();
    if (!duration)
        return std::nullopt;
    const qint64 seconds = *duration;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    if (seconds < 3600)
        return QString::asprintf("%lld:%02lld", minutes, rest);
    return QString::asprintf("%lld:%02lld:%02lld", hours, minutes, rest);
}

std::optional<QString> LocalNoteAttachment::resolutionLabel() const
{
    const std::optional<qint64> height = videoHeight();
    if (!height)
        return std::nullopt;
    return QString::number(*height) + u'p';
}
