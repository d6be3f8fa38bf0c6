#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QString>

class StorageClient;

// A stored file fetched with the user's token and written whole to a place
// of the user's choosing (or the cache folder), never left half-written.
namespace AttachmentDownload {

QCoro::Task<Result<void>> save(StorageClient& storage, QString filePath, QString target);

} // namespace AttachmentDownload
