#include "BackgroundImageService.h"

#include "ImageCompression.h"
#include "ProfilePics.h"

#include "Veyrune/Platform/Backend/StorageClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/OffMainThread.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QCoro/QCoroFuture>

namespace {
const QString JpegType = QStringLiteral("image/jpeg");
} // namespace

BackgroundImageService::BackgroundImageService(StorageClient& storage)
    : m_storage(storage)
{ }

QString BackgroundImageService::objectPath(const QUuid& userId, BackgroundImagePanel panel)
{
    return uuidText(userId) + u'/' + BackgroundImagePanels::fileName(panel);
}

QCoro::Task<Result<QString>> BackgroundImageService::uploadBackgroundImage(
    QImage image, QUuid userId, BackgroundImagePanel panel)
{
    // Scaling a photo takes long enough to stall the window; a worker does it.
    const QFuture<std::optional<QByteArray>> compressing
        = OffMainThread::run([image] { return compressedJPEGData(image, MaxDimension, Quality); });
    const std::optional<QByteArray> jpeg = co_await compressing;
    if (!jpeg)
        co_return Error { QStringLiteral("Failed to compress image") };

    const QString path = objectPath(userId, panel);
    const BackendResult<QString> updated
        = co_await m_storage.update(ProfilePics::Bucket, path, *jpeg, JpegType);
    if (updated)
        co_return path;
    Log::write(QStringLiteral("[BackgroundImageService] Update failed, trying upload: ")
        + updated.error().description());
    const BackendResult<QString> uploaded = co_await m_storage.upload(
        ProfilePics::Bucket, path, *jpeg, JpegType, StorageClient::Upsert::KeepExisting);
    if (!uploaded)
        co_return uploaded.error().toError();
    co_return path;
}
