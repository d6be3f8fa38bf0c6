#include "StorageClient.h"

#include "BackendClient.h"
#include "BackendHttp.h"

#include <QJsonObject>

namespace {
QByteArray encodedPath(const QString& path)
{
    QByteArrayList segments;
    for (const QString& segment : path.split(u'/'))
        segments.append(BackendHttp::encodePathSegment(segment));
    return segments.join('/');
}

// A side left at 0 is not asked for: the rendition's other side then follows the picture.
BackendHttp::QueryItems transformQuery(const ImageTransform& transform)
{
    BackendHttp::QueryItems query;
    if (transform.width > 0)
        query.append({ QStringLiteral("width"), QString::number(transform.width) });
    if (transform.height > 0)
        query.append({ QStringLiteral("height"), QString::number(transform.height) });
    query.append({ QStringLiteral("quality"), QString::number(transform.quality) });
    return query;
}

} // namespace

StorageClient::StorageClient(BackendClient& client)
    : m_client(client)
{ }

QByteArray StorageClient::objectPath(const QString& bucket, const QString& path) const
{
    return BackendHttp::encodePathSegment(bucket) + '/' + encodedPath(path);
}

QCoro::Task<BackendResult<QString>> StorageClient::upload(QString bucket, QString path, QByteArray data,
    QString contentType, Upsert upsert, CancellationToken cancel)
{
    return put("POST", std::move(bucket), std::move(path), std::move(data), std::move(contentType), upsert,
        std::move(cancel));
}

QCoro::Task<BackendResult<QString>> StorageClient::update(
    QString bucket, QString path, QByteArray data, QString contentType, CancellationToken cancel)
{
    return put("PUT", std::move(bucket), std::move(path), std::move(data), std::move(contentType),
        std::nullopt, std::move(cancel));
}

QCoro::Task<BackendResult<QString>> StorageClient::put(QByteArray method, QString bucket, QString path,
    QByteArray data, QString contentType, std::optional<Upsert> upsert, CancellationToken cancel)
{
    HttpRequest request;
    request.method = method;
    request.url = BackendHttp::endpoint(m_client.url(), "/storage/v1/object/" + objectPath(bucket, path));
    request.setHeader("Content-Type", contentType.toUtf8());
    request.setHeader("cache-control", CacheControl);
    if (upsert)
        request.setHeader("x-upsert", *upsert == Upsert::Replace ? "true" : "false");
    request.body = std::move(data);
    const BackendResult<QJsonValue> json = BackendHttp::jsonResult(co_await m_client.send(
        std::move(request), BackendClient::Bearer::SessionOrApiKey, std::move(cancel)));
    if (!json)
        co_return json.error();
    const QString key = json->toObject().value(QLatin1String("Key")).toString();
    co_return key.isEmpty() ? bucket + u'/' + path : key;
}

QCoro::Task<BackendResult<QByteArray>> StorageClient::download(
    QString bucket, QString path, CancellationToken cancel)
{
    HttpRequest request;
    request.url = BackendHttp::endpoint(m_client.url(), "/storage/v1/object/" + objectPath(bucket, path));
    co_return BackendHttp::bodyResult(co_await m_client.send(
        std::move(request), BackendClient::Bearer::SessionOrApiKey, std::move(cancel)));
}

QCoro::Task<BackendResult<QByteArray>> StorageClient::download(
    QString bucket, QString path, ImageTransform transform, CancellationToken cancel)
{
    HttpRequest request;
    request.url = BackendHttp::endpoint(m_client.url(),
        "/storage/v1/render/image/authenticated/" + objectPath(bucket, path), transformQuery(transform));
    co_return BackendHttp::bodyResult(co_await m_client.send(
        std::move(request), BackendClient::Bearer::SessionOrApiKey, std::move(cancel)));
}

QCoro::Task<BackendResult<QJsonArray>> StorageClient::remove(
    QString bucket, QStringList paths, CancellationToken cancel)
{
    HttpRequest request;
    request.method = "DELETE";
    request.url = BackendHttp::endpoint(
        m_client.url(), "/storage/v1/object/" + BackendHttp::encodePathSegment(bucket));
    BackendHttp::setJsonBody(
        request, QJsonObject { { QStringLiteral("prefixes"), QJsonArray::fromStringList(paths) } });
    const BackendResult<QJsonValue> json = BackendHttp::jsonResult(co_await m_client.send(
        std::move(request), BackendClient::Bearer::SessionOrApiKey, std::move(cancel)));
    if (!json)
        co_return json.error();
    co_return json->toArray();
}

QUrl StorageClient::publicUrl(const QString& bucket, const QString& path) const
{
    return BackendHttp::endpoint(m_client.url(), "/storage/v1/object/public/" + objectPath(bucket, path));
}

QUrl StorageClient::publicUrl(
    const QString& bucket, const QString& path, const ImageTransform& transform) const
{
    return BackendHttp::endpoint(m_client.url(),
        "/storage/v1/render/image/public/" + objectPath(bucket, path), transformQuery(transform));
}
