#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// A file attached to a note of any kind; the file itself lies in object storage.
class LocalNoteAttachment final : public Model<LocalNoteAttachment>
{
public:
    static constexpr const char* entityName = "LocalNoteAttachment";
    enum Property {
        LocalId,
        NoteId,
        UserId,
        FileName,
        FilePath,
        FileSize,
        MimeType,
        FileExtension,
        VideoDurationSeconds,
        VideoWidth,
        VideoHeight,
        ThumbnailPath,
        ModerationStatus,
        CreatedAt,
        UpdatedAt,
        DeletedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalNoteAttachment(const QUuid& localId, const QUuid& noteId, const QUuid& userId,
        const QString& fileName, const QString& filePath, qint64 fileSize, const QString& mimeType,
        const QString& fileExtension, std::optional<qint64> videoDurationSeconds,
        std::optional<qint64> videoWidth, std::optional<qint64> videoHeight,
        const std::optional<QString>& thumbnailPath, const QString& moderationStatus);

    // Shown as an image: an "image/" type other than the layered design format.
    bool isImage() const;
    // Shown as a video: a "video/" type.
    bool isVideo() const;
    // "m:ss" under an hour, "h:mm:ss" from an hour on.
    std::optional<QString> formattedDuration() const;
    // "720p" for a height of 720.
    std::optional<QString> resolutionLabel() const;

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid noteId() const { return get<QUuid>(NoteId); }
    void setNoteId(const QUuid& v) { set(NoteId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    QString fileName() const { return get<QString>(FileName); }
    void setFileName(const QString& v) { set(FileName, v); }
    QString filePath() const { return get<QString>(FilePath); }
    void setFilePath(const QString& v) { set(FilePath, v); }
    qint64 fileSize() const { return get<qint64>(FileSize); }
    void setFileSize(qint64 v) { set(FileSize, v); }
    QString mimeType() const { return get<QString>(MimeType); }
    void setMimeType(const QString& v) { set(MimeType, v); }
    QString fileExtension() const { return get<QString>(FileExtension); }
    void setFileExtension(const QString& v) { set(FileExtension, v); }
    std::optional<qint64> videoDurationSeconds() const
    {
        return get<std::optional<qint64>>(VideoDurationSeconds);
    }
    void setVideoDurationSeconds(const std::optional<qint64>& v) { set(VideoDurationSeconds, v); }
    std::optional<qint64> videoWidth() const { return get<std::optional<qint64>>(VideoWidth); }
    void setVideoWidth(const std::optional<qint64>& v) { set(VideoWidth, v); }
    std::optional<qint64> videoHeight() const { return get<std::optional<qint64>>(VideoHeight); }
    void setVideoHeight(const std::optional<qint64>& v) { set(VideoHeight, v); }
    std::optional<QString> thumbnailPath() const { return get<std::optional<QString>>(ThumbnailPath); }
    void setThumbnailPath(const std::optional<QString>& v) { set(ThumbnailPath, v); }
    QString moderationStatus() const { return get<QString>(ModerationStatus); }
    void setModerationStatus(const QString& v) { set(ModerationStatus, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    std::optional<QDateTime> deletedAt() const { return get<std::optional<QDateTime>>(DeletedAt); }
    void setDeletedAt(const std::optional<QDateTime>& v) { set(DeletedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
