#pragma once

#include "BackendResult.h"
#include "CancellationToken.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QUrl>

class BackendClient;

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
    // The objects removed (a path that named nothing is simply not among them).
    QCoro::Task<BackendResult<QJsonArray>> remove(
        QString bucket, QStringList paths, CancellationToken cancel = {});
    // Where anyone can read an object of a public bucket.
    QUrl publicUrl(const QString& bucket, const QString& path) const;

private:
    QByteArray objectPath(const QString& bucket, const QString& path) const;

    BackendClient& m_client;
};
