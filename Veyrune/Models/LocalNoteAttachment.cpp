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
        of<qint64>("fileSize"),
        of<QString>("mimeType"),
        of<QString>("fileExtension"),
        of<std::optional<int>>("videoDurationSeconds"),
        of<std::optional<int>>("videoWidth"),
        of<std::optional<int>>("videoHeight"),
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
    const QString& fileExtension, std::optional<int> videoDurationSeconds, std::optional<int> videoWidth,
    std::optional<int> videoHeight, const std::optional<QString>& thumbnailPath,
    const QString& moderationStatus)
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

std::optional<QString> LocalNoteAttachment::formattedDuration() const
{
    const std::optional<int> duration = videoDurationSeconds();
    if (!duration)
        return std::nullopt;
    const int seconds = *duration;
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    const int rest = seconds % 60;
    if (seconds < 3600)
        return QString::asprintf("%d:%02d", minutes, rest);
    return QString::asprintf("%d:%02d:%02d", hours, minutes, rest);
}

std::optional<QString> LocalNoteAttachment::resolutionLabel() const
{
    const std::optional<int> height = videoHeight();
    if (!height)
        return std::nullopt;
    return QString::number(*height) + u'p';
}
