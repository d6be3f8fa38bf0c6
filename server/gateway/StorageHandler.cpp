#include "StorageHandler.h"

#include "ApiError.h"
#include "GatewayContext.h"
#include "HttpSupport.h"
#include "ImageRendition.h"
#include "MediaType.h"
#include "PgResult.h"
#include "RoleTransaction.h"
#include "RouteTable.h"
#include "ServerBusy.h"
#include "ServiceTransaction.h"
#include "SqlText.h"
#include "StoragePath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <chrono>

namespace {

ApiError storageError(int status, const char* error, const QString& message)
{
    return ApiError { status, QString::fromLatin1(error), message, {}, {} };
}

QString bucketOf(const httplib::Request& request)
{
    return QString::fromStdString(request.matches[1]);
}

// A bucket in an address: any name but the words of the storage addresses,
// so that "/object/list/<bucket>" is an address this server does not serve,
// not an upload into a bucket called "list".
std::string bucketPattern(const char* followedBy)
{
    return "((?!(?:" + StoragePath::reservedBucketNames().join(u'|').toStdString() + ")" + followedBy
        + ")[^/]+)";
}

void checkKey(const QString& key)
{
    if (const auto problem = StoragePath::problemWith(key))
        throw storageError(400, "InvalidKey", QStringLiteral("Invalid key: %1").arg(*problem));
}

QString keyOf(const httplib::Request& request)
{
    const QString key = QString::fromStdString(request.matches[2]);
    checkKey(key);
    return key;
}

Claims signedInUser(const httplib::Request& request, GatewayContext& context)
{
    const auto claims = HttpSupport::claims(request, context.config.jwtSecret);
    if (!claims || !context.sessionIsLive(*claims))
        throw storageError(401, "Unauthorized", QStringLiteral("Invalid JWT"));
    if (!claims->isUser())
        throw storageError(403, "Unauthorized", QStringLiteral("new row violates row-level security policy"));
    return claims.value();
}

// Pictures a page may show in place; anything else (a page, a script, an
// SVG drawing that can carry one) is only ever downloaded, so an object
// uploaded by one user cannot run in the reader's browser as the site.
bool showsInPlace(const QString& servedType)
{
    static const QStringList pictures { QStringLiteral("image/jpeg"), QStringLiteral("image/png"),
        QStringLiteral("image/gif"), QStringLiteral("image/webp") };
    return pictures.contains(servedType);
}

const QString AnyBytes = QStringLiteral("application/octet-stream");

// The type an object goes out as: its stored type read again as one media
// type, and only one its bucket takes now. An object stored before declared
// types were checked may hold any text there (a list a browser reads as a
// page); such an object is bytes to download.
QString servedType(const QString& stored, const std::optional<QStringList>& allowedTypes)
{
    const std::optional<QString> type = MediaType::essence(stored);
    if (!type || (allowedTypes && !allowedTypes->contains(*type)))
        return AnyBytes;
    return *type;
}

// The column of `array_to_string(allowed_mime_types, ' ')`: none for a
// bucket that takes any type.
std::optional<QStringList> allowedTypesIn(const PgResult& result, int column)
{
    if (result.isNull(0, column))
        return std::nullopt;
    return result.text(0, column).toLower().split(u' ', Qt::SkipEmptyParts);
}

// "3600" as the clients send it means max-age=3600.
std::string cacheControlHeader(const QString& stored)
{
    bool numeric = false;
    stored.toLongLong(&numeric);
    return (numeric ? QStringLiteral("max-age=") + stored : stored).toStdString();
}

struct UploadedFile
{
    std::string content;
    QString contentType;
    QString cacheControl;
};

// The raw body, or the file part of a multipart form with its
// "cacheControl" field.
UploadedFile uploadedFile(const httplib::Request& request)
{
    UploadedFile file;
    file.cacheControl = HttpSupport::header(request, "cache-control");
    if (request.is_multipart_form_data()) {
        for (const auto& [name, part] : request.files) {
            if (name == "cacheControl")
                file.cacheControl = QString::fromStdString(part.content);
            else if (!part.filename.empty() || file.content.empty()) {
                file.content = part.content;
                file.contentType = QString::fromStdString(part.content_type);
            }
        }
    } else {
        file.content = request.body;
        file.contentType = HttpSupport::header(request, "Content-Type");
    }
    if (file.contentType.isEmpty())
        file.contentType = AnyBytes;
    return file;
}

} // namespace

StorageHandler::StorageHandler(GatewayContext& context)
    : m_context(context)
    , m_quota({ context.config.storagePerAccount, context.config.storageObjectsPerAccount })
    , m_cleanup(context, context.config.storageCleanup)
{ }

void StorageHandler::registerRoutes(RouteTable& routes)
{
    const auto add = [&](const char* method, const std::string& path, auto handler) {
        routes.add(method, path, ErrorShape::Storage, handler);
    };
    const std::string object = "/" + bucketPattern("/") + "/(.+)";
    const auto publicDownload
        = [this](const auto& request, auto& response) { downloadPublic(request, response); };
    const auto privateDownload = [this](const auto& request, auto& response) { download(request, response); };
    add("GET", "/storage/v1/object/public" + object, publicDownload);
    add("GET", "/storage/v1/render/image/public" + object, publicDownload);
    add("GET", "/storage/v1/object/authenticated" + object, privateDownload);
    add("GET", "/storage/v1/render/image/authenticated" + object, privateDownload);
    add("GET", "/storage/v1/object" + object, privateDownload);
    add("POST", "/storage/v1/object" + object,
        [this](const auto& request, auto& response) { upload(request, response, false); });
    add("PUT", "/storage/v1/object" + object,
        [this](const auto& request, auto& response) { upload(request, response, true); });
    add("DELETE", "/storage/v1/object/" + bucketPattern("$"),
        [this](const auto& request, auto& response) { remove(request, response); });
}

StorageHandler::Bucket StorageHandler::bucketFacts(const QString& bucket, bool requirePublic)
{
    SqlParams params;
    const QString sql
        = QStringLiteral("SELECT file_size_limit, public, array_to_string(allowed_mime_types, ' ') "
                         "FROM storage.buckets WHERE id = %1")
              .arg(params.add(bucket.toUtf8()));
    auto connection = m_context.servicePool.acquire();
    const PgResult result = connection->exec(sql, params);
    if (!result.ok() || result.rows() == 0 || (requirePublic && result.text(0, 1) != u"t"))
        throw storageError(404, "Bucket not found", QStringLiteral("Bucket not found"));
    return { result.bytes(0, 0).toLongLong(), allowedTypesIn(result, 2) };
}

QString StorageHandler::filePath(const QString& bucket, const QString& key) const
{
    return filePath(m_context, bucket, key);
}

QString StorageHandler::filePath(const GatewayContext& context, const QString& bucket, const QString& key)
{
    return QDir(context.config.storageDir).filePath(bucket + u'/' + key);
}

StorageHandler::Renderer StorageHandler::anonymousRenderer(const httplib::Request& request) const
{
    return { RenditionSlots::Group::Anonymous,
        { QStringLiteral("client ") + QString::fromStdString(request.remote_addr) } };
}

// A user's renditions count for the account and, where the gateway tells
// clients apart, for its client, so that many accounts of one client do not
// take every slot either.
StorageHandler::Renderer StorageHandler::signedInRenderer(
    const httplib::Request& request, const Claims& claims) const
{
    if (claims.subject.isEmpty())
        return anonymousRenderer(request);
    Renderer renderer { RenditionSlots::Group::SignedIn, { claims.subject } };
    if (m_context.config.behindProxy)
        renderer.holders.append(QStringLiteral("client ") + QString::fromStdString(request.remote_addr));
    return renderer;
}

void StorageHandler::sendFile(const httplib::Request& request, httplib::Response& response,
    const QString& bucket, const QString& key, const QString& contentType, const QString& cacheControl,
    const Renderer& renderer)
{
    const QString path = filePath(bucket, key);
    // A render address scales pictures; anything it cannot scale goes out as stored.
    std::optional<QByteArray> content;
    if (request.path.starts_with("/storage/v1/render/image/")) {
        if (const auto rendition = ImageRendition::fromQuery(request.get_param_value("width"),
                request.get_param_value("height"), request.get_param_value("quality")))
            content = renditionOf(path, *rendition, renderer);
    }
    if (!content) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw storageError(404, "not_found", QStringLiteral("Object not found"));
        content = file.readAll();
    }
    if (!cacheControl.isEmpty())
        response.set_header("Cache-Control", cacheControlHeader(cacheControl));
    // Whatever a browser makes of the bytes, it neither guesses another type
    // nor runs anything in them.
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Content-Security-Policy", "sandbox; default-src 'none'");
    if (!showsInPlace(contentType))
        response.set_header("Content-Disposition", "attachment");
    // The server cuts the one range a request may ask for out of the content.
    response.status = request.ranges.empty() ? 200 : 206;
    response.set_content(content->constData(), size_t(content->size()), contentType.toStdString());
}

std::optional<QByteArray> StorageHandler::renditionOf(
    const QString& path, const ImageRendition& rendition, const Renderer& renderer)
{
    using namespace std::chrono_literals;
    const QFileInfo stored(path);
    // A replaced object is a new file: its time and size make a new name.
    const QByteArray cacheKey = path.toUtf8() + '\n'
        + QByteArray::number(stored.lastModified().toMSecsSinceEpoch()) + '\n'
        + QByteArray::number(stored.size()) + '\n' + rendition.name();
    if (auto kept = m_renditions.find(cacheKey))
        return kept;
    const auto slot = m_renderSlots.acquire(renderer.group, renderer.holders, 5s);
    // Those who waited for the slot often asked for the same picture.
    if (auto kept = m_renditions.find(cacheKey))
        return kept;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw storageError(404, "not_found", QStringLiteral("Object not found"));
    auto scaled = rendition.render(file.readAll());
    if (scaled)
        m_renditions.insert(cacheKey, *scaled);
    return scaled;
}

void StorageHandler::upload(
    const httplib::Request& request, httplib::Response& response, bool replaceByDefault)
{
    const Claims claims = signedInUser(request, m_context);
    const QString bucket = bucketOf(request);
    const QString key = keyOf(request);
    const Bucket facts = bucketFacts(bucket, false);
    if (!StoragePath::isInUserFolder(key, claims.subject))
        throw storageError(403, "Unauthorized", QStringLiteral("new row violates row-level security policy"));
    const UploadedFile file = uploadedFile(request);
    if (qint64(file.content.size()) > facts.sizeLimit)
        throw storageError(
            413, "Payload too large", QStringLiteral("The object exceeded the maximum allowed size"));
    // The declared type, read as one media type, is what the object is
    // served as later, so it is what a bucket's list is held against and
    // what is kept; the client's own text never is.
    const std::optional<QString> contentType = MediaType::essence(file.contentType);
    if (!contentType)
        throw storageError(415, "invalid_mime_type",
            QStringLiteral("The declared content type is not one media type (type/subtype; parameters)"));
    if (facts.allowedTypes && !facts.allowedTypes->contains(*contentType))
        throw storageError(
            415, "invalid_mime_type", QStringLiteral("mime type %1 is not supported").arg(*contentType));
    const QString upsertHeader = HttpSupport::header(request, "x-upsert");
    const bool replace
        = upsertHeader.isEmpty() ? replaceByDefault : upsertHeader.compare(u"true", Qt::CaseInsensitive) == 0;

    auto connection = m_context.servicePool.acquire(
        HttpSupport::poolHolder(request, claims, m_context.config.behindProxy));
    ServiceTransaction transaction(*connection);
    const StorageQuota::Reservation room
        = reserveRoom(transaction, claims, bucket, key, qint64(file.content.size()));
    // Claim the key first: the row lock makes a concurrent upload of the same
    // key wait, and an existing row is checked before any byte is written.
    SqlParams params;
    const QString bucketParam = params.add(bucket.toUtf8());
    const QString keyParam = params.add(key.toUtf8());
    const QString ownerParam = params.add(claims.subject.toUtf8());
    const QString typeParam = params.add(contentType->toUtf8());
    const QString cacheParam
        = params.add(file.cacheControl.isEmpty() ? std::nullopt : std::optional(file.cacheControl.toUtf8()));
    const QString sizeParam = params.add(QByteArray::number(qint64(file.content.size())));
    PgResult claimed = transaction.exec(
        QStringLiteral(
            "INSERT INTO storage.objects (bucket_id, name, owner, content_type, cache_control, size) "
            "VALUES (%1, %2, %3::uuid, %4, %5, %6::bigint) ON CONFLICT (bucket_id, name) DO NOTHING "
            "RETURNING id::text")
            .arg(bucketParam, keyParam, ownerParam, typeParam, cacheParam, sizeParam),
        params);
    QString objectId = claimed.rows() == 1 ? claimed.text(0, 0) : QString();
    if (objectId.isEmpty()) {
        if (!replace)
            throw storageError(409, "Duplicate", QStringLiteral("The resource already exists"));
        const PgResult replaced = transaction.exec(
            QStringLiteral("UPDATE storage.objects SET content_type = %4, cache_control = %5, size = "
                           "%6::bigint, updated_at = now() "
                           "WHERE bucket_id = %1 AND name = %2 AND owner = %3::uuid RETURNING id::text")
                .arg(bucketParam, keyParam, ownerParam, typeParam, cacheParam, sizeParam),
            params);
        if (replaced.rows() != 1)
            throw storageError(
                403, "Unauthorized", QStringLiteral("new row violates row-level security policy"));
        objectId = replaced.text(0, 0);
    }
    const QString path = filePath(bucket, key);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)
        || target.write(file.content.data(), qint64(file.content.size())) != qint64(file.content.size())
        || !target.commit())
        throw storageError(500, "internal", QStringLiteral("The object could not be stored"));
    transaction.commit();
    const QJsonObject reply { { QStringLiteral("Key"), bucket + u'/' + key },
        { QStringLiteral("Id"), objectId } };
    HttpSupport::replyJson(response, 200, QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

StorageQuota::Reservation StorageHandler::reserveRoom(ServiceTransaction& transaction, const Claims& claims,
    const QString& bucket, const QString& key, qint64 bytes)
{
    const auto stored = [&] {
        SqlParams params;
        const QString sql = QStringLiteral(
            "SELECT coalesce(sum(greatest(1, (size + %4 - 1) / %4) * %4), 0), count(*) "
            "FROM storage.objects WHERE owner = %1::uuid AND NOT (bucket_id = %2 AND name = %3)")
                                .arg(params.add(claims.subject.toUtf8()), params.add(bucket.toUtf8()),
                                    params.add(key.toUtf8()))
                                .arg(StorageQuota::BlockBytes);
        const PgResult usage = transaction.exec(sql, params);
        return StorageQuota::Usage { usage.text(0, 0).toLongLong(), usage.text(0, 1).toLongLong() };
    };
    auto room = m_quota.reserve(claims.subject, bytes, stored);
    if (auto* full = std::get_if<StorageQuota::Full>(&room)) {
        if (full->tooManyObjects())
            throw storageError(413, "quota_exceeded",
                QStringLiteral("Storage full: this account keeps at most %1 files and has %2; remove "
                               "files to make room for this one")
                    .arg(full->limit.objects)
                    .arg(full->used.objects));
        constexpr double Megabyte = 1024.0 * 1024.0;
        throw storageError(413, "quota_exceeded",
            QStringLiteral("Storage full: this account keeps at most %1 MB and %2 MB are in use; remove "
                           "files to make room for this one (%3 MB)")
                .arg(QString::number(double(full->limit.bytes) / Megabyte, 'f', 0),
                    QString::number(double(full->used.bytes) / Megabyte, 'f', 1),
                    QString::number(double(StorageQuota::blocksOf(bytes)) / Megabyte, 'f', 1)));
    }
    return std::move(std::get<StorageQuota::Reservation>(room));
}

void StorageHandler::download(const httplib::Request& request, httplib::Response& response)
{
    const auto claims = HttpSupport::claims(request, m_context.config.jwtSecret);
    if (!claims)
        throw storageError(401, "Unauthorized", QStringLiteral("Invalid JWT"));
    const QString bucket = bucketOf(request);
    const QString key = keyOf(request);
    // Who may read is decided by the row-level security of storage.objects.
    SqlParams params;
    const QString sql
        = QStringLiteral("SELECT o.content_type, coalesce(o.cache_control, ''), "
                         "array_to_string(b.allowed_mime_types, ' ') FROM storage.objects o JOIN "
                         "storage.buckets b ON b.id = o.bucket_id WHERE o.bucket_id = %1 AND o.name = %2")
              .arg(params.add(bucket.toUtf8()), params.add(key.toUtf8()));
    PgResult found = [&] {
        auto connection = m_context.userPool.acquire(
            HttpSupport::poolHolder(request, *claims, m_context.config.behindProxy));
        return RoleTransaction::run(*connection, claims.value(), sql, params);
    }();
    if (found.rows() == 0)
        throw storageError(404, "not_found", QStringLiteral("Object not found"));
    sendFile(request, response, bucket, key, servedType(found.text(0, 0), allowedTypesIn(found, 2)),
        found.text(0, 1), signedInRenderer(request, *claims));
}

void StorageHandler::downloadPublic(const httplib::Request& request, httplib::Response& response)
{
    const QString bucket = bucketOf(request);
    const QString key = keyOf(request);
    const Bucket facts = bucketFacts(bucket, true);
    SqlParams params;
    const QString sql = QStringLiteral("SELECT content_type, coalesce(cache_control, '') FROM "
                                       "storage.objects WHERE bucket_id = %1 AND name = %2")
                            .arg(params.add(bucket.toUtf8()), params.add(key.toUtf8()));
    // The connection goes back before the file is read and scaled.
    const PgResult found = [&] {
        auto connection = m_context.servicePool.acquire();
        return connection->exec(sql, params);
    }();
    if (!found.ok() || found.rows() == 0)
        throw storageError(404, "not_found", QStringLiteral("Object not found"));
    // A user's own picture asked for at its public address is still theirs.
    const auto caller = HttpSupport::claims(request, m_context.config.jwtSecret);
    const bool own
        = caller && !caller->subject.isEmpty() && StoragePath::isInUserFolder(key, caller->subject);
    sendFile(request, response, bucket, key, servedType(found.text(0, 0), facts.allowedTypes),
        found.text(0, 1), own ? signedInRenderer(request, *caller) : anonymousRenderer(request));
}

void StorageHandler::remove(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = signedInUser(request, m_context);
    const QString bucket = bucketOf(request);
    bucketFacts(bucket, false);
    const QJsonDocument body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    const QJsonArray prefixes = body.object().value(u"prefixes").toArray();
    if (!body.isObject() || prefixes.isEmpty())
        throw storageError(
            400, "InvalidRequest", QStringLiteral("body must have a non-empty \"prefixes\" list"));
    QStringList keys;
    for (const QJsonValue& value : prefixes) {
        const QString key = value.toString();
        checkKey(key);
        keys.append(key);
    }
    // Only the caller's own objects go; others' keys are passed over.
    SqlParams params;
    const QString sql = QStringLiteral(
        "DELETE FROM storage.objects o WHERE bucket_id = %1 AND name = ANY(%2::text[]) AND owner = %3::uuid "
        "RETURNING o.name, json_build_object('name', o.name, 'bucket_id', o.bucket_id, 'owner', o.owner, "
        "'id', o.id, 'created_at', o.created_at, 'updated_at', o.updated_at, 'metadata', "
        "json_build_object('mimetype', o.content_type, 'cacheControl', o.cache_control, 'size', "
        "o.size))::text")
                            .arg(params.add(bucket.toUtf8()),
                                params.add(SqlText::arrayLiteral(keys).toUtf8()),
                                params.add(claims.subject.toUtf8()));
    auto connection = m_context.servicePool.acquire(
        HttpSupport::poolHolder(request, claims, m_context.config.behindProxy));
    ServiceTransaction transaction(*connection);
    const PgResult removed = transaction.exec(sql, params);
    transaction.commit();
    QByteArray reply = "[";
    for (int row = 0; row < removed.rows(); ++row) {
        QFile::remove(filePath(bucket, removed.text(row, 0)));
        reply += (row > 0 ? "," : "") + removed.bytes(row, 1);
    }
    reply += ']';
    HttpSupport::replyJson(response, 200, reply);
}
