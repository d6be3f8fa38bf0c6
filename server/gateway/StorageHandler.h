#pragma once

#include "RenditionCache.h"
#include "RenditionSlots.h"
#include "StorageCleanup.h"
#include "StorageQuota.h"

#include <httplib.h>

#include <QString>
#include <QStringList>

#include <optional>

class RouteTable;
struct GatewayContext;
struct Claims;
struct ImageRendition;
class ServiceTransaction;

// "/storage/v1": objects as files under the storage folder, one folder per
// bucket, with their bookkeeping rows in storage.objects.
class StorageHandler
{
public:
    explicit StorageHandler(GatewayContext& context);
    void registerRoutes(RouteTable& routes);

private:
    void upload(const httplib::Request& request, httplib::Response& response, bool replaceByDefault);
    void download(const httplib::Request& request, httplib::Response& response);
    void downloadPublic(const httplib::Request& request, httplib::Response& response);
    void remove(const httplib::Request& request, httplib::Response& response);

    // What the bookkeeping says of a bucket; a bucket that does not exist (or
    // is not public when `requirePublic`) answers "Bucket not found".
    struct Bucket
    {
        qint64 sizeLimit = 0;
        // The content types it stores; none named: any.
        std::optional<QStringList> allowedTypes;
    };
    Bucket bucketFacts(const QString& bucket, bool requirePublic);
    // The upload's bytes held against the account's bound, or the refusal
    // that it is full. What the account stores is read in `transaction`.
    StorageQuota::Reservation reserveRoom(ServiceTransaction& transaction, const Claims& claims,
        const QString& bucket, const QString& key, qint64 bytes);
    QString filePath(const QString& bucket, const QString& key) const;
    static QString filePath(const GatewayContext& context, const QString& bucket, const QString& key);
    // Whose rendition slots a request draws on.
    struct Renderer
    {
        RenditionSlots::Group group = RenditionSlots::Group::Anonymous;
        QStringList holders;
    };
    Renderer anonymousRenderer(const httplib::Request& request) const;
    Renderer signedInRenderer(const httplib::Request& request, const Claims& claims) const;
    // The object's bytes, scaled first when a render address asks for it,
    // as `contentType` (one its bucket takes, in its canonical form).
    void sendFile(const httplib::Request& request, httplib::Response& response, const QString& bucket,
        const QString& key, const QString& contentType, const QString& cacheControl,
        const Renderer& renderer);
    // The file's rendition from the cache, or rendered (within the bound on
    // renditions at once) and kept; none when the picture cannot be scaled.
    std::optional<QByteArray> renditionOf(
        const QString& path, const ImageRendition& rendition, const Renderer& renderer);

    GatewayContext& m_context;
    // Each rendition decodes up to ImageRendition::MaximumPixels at 4 bytes
    // a pixel; a few at once keep the gateway's memory within bounds.
    RenditionSlots m_renderSlots;
    RenditionCache m_renditions { 64 * 1024 * 1024 };
    StorageQuota m_quota;
    StorageCleanup m_cleanup;
};
