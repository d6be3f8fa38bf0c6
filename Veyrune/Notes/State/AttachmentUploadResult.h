#pragma once

#include <QString>

#include <optional>

// Where an attachment's file was stored and what it is; the caller makes the
// attachment's record from it.
struct AttachmentUploadResult
{
    QString filePath;
    qint64 fileSize = 0;
    QString mimeType;
    QString fileExtension;
    std::optional<qint64> videoDurationSeconds;
    std::optional<qint64> videoWidth;
    std::optional<qint64> videoHeight;
    std::optional<QString> thumbnailPath;
};
