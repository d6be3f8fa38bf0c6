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
    // The old picture goes first, so the new one takes its place; an upload
    // never overwrites. A removal that fails leaves the old object, and the
    // upload then says so.
    const QStringList old { path };
    const BackendResult<QJsonArray> removed = co_await m_storage.remove(ProfilePics::Bucket, old);
    Q_UNUSED(removed)
    const BackendResult<QString> uploaded = co_await m_storage.upload(
        ProfilePics::Bucket, path, *jpeg, QStringLiteral("image/jpeg"), StorageClient::Upsert::KeepExisting);
    if (!uploaded)
        co_return uploaded.error().toError();
    co_return path;
}
