#include "ProfilePictureService.h"

#include "Veyrune/Platform/Backend/StorageClient.h"
#include "Veyrune/Platform/Foundation/OffMainThread.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Theme/State/ImageCompression.h"
#include "Veyrune/Theme/State/ProfilePics.h"

#include <QCoro/QCoroFuture>

ProfilePictureService::ProfilePictureService(StorageClient& storage)
    : m_storage(storage)
{ }

QString ProfilePictureService::objectPath(const QUuid& userId)
{
    return uuidText(userId) + QStringLiteral("/profile.jpg");
}

QCoro::Task<Result<QString>> ProfilePictureService::uploadProfilePicture(QImage image, QUuid userId)
{
    // Scaling a large photo down would stall the window: a worker does it.
    const QFuture<std::optional<QByteArray>> compressing
        = OffMainThread::run([image] { return compressedJPEGData(image, SideLength, Quality); });
    const std::optional<QByteArray> jpeg = co_await compressing;
    if (!jpeg)
        co_return Error { QStringLiteral("Failed to compress image") };

    const QString path = objectPath(userId);
    // The new picture takes the old one's place in one step: a failed upload
    // leaves the old picture where it was.
    const BackendResult<QString> uploaded = co_await m_storage.upload(
        ProfilePics::Bucket, path, *jpeg, QStringLiteral("image/jpeg"), StorageClient::Upsert::Replace);
    if (!uploaded)
        co_return uploaded.error().toError();
    co_return path;
}
