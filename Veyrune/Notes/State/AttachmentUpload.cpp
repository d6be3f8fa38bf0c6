#include "AttachmentUpload.h"

#include "Veyrune/Platform/Backend/StorageClient.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cmath>

namespace {

// A full storage is the user's to make room in, said as the refusals are;
// any other failure comes in the storage service's own words.
UploadFailure storageFailure(const BackendError& error)
{
    if (error.isStorageFull())
        return { UploadFailure::Step::Refused, AttachmentError::storageFull().description() };
    return { UploadFailure::Step::Storage, error.description() };
}

std::optional<qint64> wholeNumber(double value)
{
    if (!std::isfinite(value) || value < 0 || value > double(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(value);
}

} // namespace

AttachmentUpload::AttachmentUpload(StorageClient& storage, MediaProbe& probe)
    : m_storage(storage)
    , m_probe(probe)
{ }

void AttachmentUpload::applyFacts(const MediaFacts& facts, AttachmentUploadResult& result)
{
    if (!facts.hasVideoTrack)
        return;
    result.videoDurationSeconds = facts.durationSeconds ? wholeNumber(*facts.durationSeconds) : 0;
    result.videoWidth = wholeNumber(facts.width);
    result.videoHeight = wholeNumber(facts.height);
}

QCoro::Task<Result<AttachmentUploadResult, UploadFailure>> AttachmentUpload::upload(
    QByteArray data, QString fileName, QUuid noteId, QUuid userId)
{
    const auto type = AttachmentRules::check(data.size(), fileName);
    if (!type)
        co_return UploadFailure { UploadFailure::Step::Refused, type.error().description() };
    const QUuid fileId = QUuid::createUuid();
    AttachmentUploadResult result;
    result.filePath = AttachmentRules::fileKey(userId, noteId, fileId, fileName);
    result.fileSize = data.size();
    result.mimeType = *type;
    result.fileExtension = AttachmentRules::fileExtension(fileName);
    const auto stored = co_await m_storage.upload(
        AttachmentRules::Bucket, result.filePath, data, *type, StorageClient::Upsert::KeepExisting);
    if (!stored)
        co_return storageFailure(stored.error());
    if (!type->startsWith(u"video/"))
        co_return result;
    std::optional<UploadFailure> failure;
    co_await addVideoFacts(std::move(data), fileId, noteId, userId, result, failure);
    if (failure)
        co_return *failure;
    co_return result;
}

QCoro::Task<void> AttachmentUpload::addVideoFacts(QByteArray data, QUuid fileId, QUuid noteId, QUuid userId,
    AttachmentUploadResult& result, std::optional<UploadFailure>& failure)
{
    // The media framework reads files, not bytes: a private copy for as long
    // as the facts and the thumbnail take.
    // Named by the program's own extension, which the media framework goes by.
    const QLatin1StringView extension = AttachmentRules::ownExtension(result.fileExtension, result.mimeType);
    QString pattern = QStringLiteral("veyrune-XXXXXX");
    if (!extension.isEmpty())
        pattern += u'.' + extension;
    QTemporaryFile copy(
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(pattern));
    if (!copy.open() || copy.write(data) != data.size() || !copy.flush()) {
        failure = UploadFailure { UploadFailure::Step::Other, copy.errorString() };
        co_return;
    }
    copy.close();
    applyFacts(co_await m_probe.facts(copy.fileName()), result);
    const std::optional<QByteArray> thumbnail = co_await m_probe.thumbnail(copy.fileName());
    if (!thumbnail)
        co_return;
    const QString key = AttachmentRules::thumbnailKey(userId, noteId, fileId);
    const auto stored = co_await m_storage.upload(AttachmentRules::Bucket, key, *thumbnail,
        QStringLiteral("image/jpeg"), StorageClient::Upsert::KeepExisting);
    if (!stored) {
        failure = storageFailure(stored.error());
        co_return;
    }
    result.thumbnailPath = key;
}
