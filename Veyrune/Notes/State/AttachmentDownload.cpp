#include "AttachmentDownload.h"

#include "AttachmentRules.h"

#include "Veyrune/Platform/Backend/StorageClient.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace AttachmentDownload {

QCoro::Task<Result<void>> save(StorageClient& storage, QString filePath, QString target)
{
    const auto bytes = co_await storage.download(AttachmentRules::Bucket, filePath);
    if (!bytes)
        co_return Error { AttachmentError::downloadFailed(bytes.error().description()).description() };
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        co_return Error { AttachmentError::downloadFailed(file.errorString()).description() };
    co_return Result<void> {};
}

} // namespace AttachmentDownload
