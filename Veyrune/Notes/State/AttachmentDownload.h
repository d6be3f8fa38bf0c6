#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

class StorageClient;

// A stored file fetched with the user's token and written whole to a place
// of the user's choosing (or the cache folder), never left half-written.
namespace AttachmentDownload {

// The stored file's bytes, or why they could not be fetched.
QCoro::Task<Result<QByteArray>> fetch(StorageClient& storage, QString filePath);
// Writes `bytes` to `target` whole, its folder made where missing.
Result<void> write(const QByteArray& bytes, const QString& target);
// Both, one after the other.
QCoro::Task<Result<void>> save(StorageClient& storage, QString filePath, QString target);

} // namespace AttachmentDownload
