#pragma once

#include "BackendResult.h"
#include "CancellationToken.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class BackendClient;

// A scaled rendition of a stored picture, as the storage server renders it:
// both sides fill their box and cut what overflows; one side alone (the
// other 0) keeps the picture whole in its proportions.
struct ImageTransform
{
    int width = 0;
    int height = 0;
    int quality = 80; // JPEG quality, 1 to 100
};

// Files in the backend's storage buckets, under "/storage/v1/object/".
class StorageClient
{
public:
    enum class Upsert { Replace, KeepExisting };

    // Uploads are cached by readers for an hour.
    static inline const QByteArray CacheControl = QByteArrayLiteral("max-age=3600");

    explicit StorageClient(BackendClient& client);

    // The object's key ("bucket/path") on success.
    QCoro::Task<BackendResult<QString>> upload(QString bucket, QString path, QByteArray data,
        QString contentType, Upsert upsert = Upsert::Replace, CancellationToken cancel = {});
    QCoro::Task<BackendResult<QByteArray>> download(
        QString bucket, QString path, CancellationToken cancel = {});
    // The object's picture scaled to the transform, read with the user's
    // token, for buckets nobody may read by address.
    QCoro::Task<BackendResult<QByteArray>> download(
        QString bucket, QString path, ImageTransform transform, CancellationToken cancel = {});
    // Replaces the bytes of an object (the server creates it when missing).
    QCoro::Task<BackendResult<QString>> update(
        QString bucket, QString path, QByteArray data, QString contentType, CancellationToken cancel = {});
    // The objects removed (a path that named nothing is simply not among them).
    QCoro::Task<BackendResult<QJsonArray>> remove(
        QString bucket, QStringList paths, CancellationToken cancel = {});
    // Where anyone can read an object of a public bucket.
    QUrl publicUrl(const QString& bucket, const QString& path) const;
    // The same object's picture scaled to the transform.
    QUrl publicUrl(const QString& bucket, const QString& path, const ImageTransform& transform) const;

private:
    QByteArray objectPath(const QString& bucket, const QString& path) const;
    QCoro::Task<BackendResult<QString>> put(QByteArray method, QString bucket, QString path, QByteArray data,
        QString contentType, std::optional<Upsert> upsert, CancellationToken cancel);

    BackendClient& m_client;
};
