#include "AttachmentDownload.h"

#include "AttachmentRules.h"

#include "Veyrune/Platform/Backend/StorageClient.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace AttachmentDownload {

QCoro::Task<Result<QByteArray>> fetch(StorageClient& storage, QString filePath)
{
    auto bytes = co_await storage.download(AttachmentRules::Bucket, filePath);
    if (!bytes)
        co_return Error { AttachmentError::downloadFailed(bytes.error().description()).description() };
    co_return std::move(*bytes);
}

Result<void> write(const QByteArray& bytes, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Error { AttachmentError::downloadFailed(file.errorString()).description() };
    return {};
}

QCoro::Task<Result<void>> save(StorageClient& storage, QString filePath, QString target)
{
    const Result<QByteArray> bytes = co_await fetch(storage, filePath);
    if (!bytes)
        co_return bytes.error();
    co_return write(*bytes, target);
}

} // namespace AttachmentDownload
