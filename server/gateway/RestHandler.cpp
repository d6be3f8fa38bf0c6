#include "RestHandler.h"

#include "ApiError.h"
#include "GatewayContext.h"
#include "HttpSupport.h"
#include "RestQueryParser.h"
#include "RoleTransaction.h"
#include "RouteTable.h"
#include "RowsJson.h"
#include "RpcCall.h"
#include "StorageHandler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

constexpr auto Singular = "application/vnd.pgrst.object+json";

bool wantsSingular(const httplib::Request& request)
{
    return request.get_header_value("Accept").find(Singular) != std::string::npos;
}

Returning returningOf(const httplib::Request& request)
{
    return HttpSupport::prefers(request, "return=representation") ? Returning::Rows : Returning::Nothing;
}

// The table or function the path names.
QString pathName(const httplib::Request& request)
{
    return QString::fromStdString(request.matches[1]);
}

bool isUnknownName(const ApiError& error)
{
    return error.code == u"PGRST205" || error.code == u"42703" || error.code == u"PGRST204"
        || error.code == u"PGRST202" || error.code == u"PGRST200";
}

QJsonDocument parseBody(const std::string& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
    if (error.error != QJsonParseError::NoError)
        throw ApiErrors::invalidJson();
    return document;
}

// The columns a write names: the keys of its one object, or of every object
// of a bulk payload, which must all have the same keys.
QStringList payloadColumns(const QJsonDocument& document)
{
    if (document.isObject())
        return document.object().keys();
    const QJsonArray rows = document.array();
    if (rows.isEmpty())
        return {};
    if (!rows.first().isObject())
        throw ApiErrors::invalidJson();
    const QStringList keys = rows.first().toObject().keys();
    for (const QJsonValue& row : rows) {
        if (!row.isObject() || row.toObject().keys() != keys)
            throw ApiErrors::badRequest(
                QStringLiteral("PGRST102"), QStringLiteral("All object keys must match"));
    }
    return keys;
}

// The reply of a statement that returns rows: the JSON array, or the one
// object asked for with the singular Accept header.
void replyRows(httplib::Response& response, int status, RowsJson::Writer&& rows, bool singular)
{
    const int count = rows.rows();
    if (singular && count != 1) {
        throw ApiError { 406, QStringLiteral("PGRST116"),
            QStringLiteral("JSON object requested, multiple (or no) rows returned"),
            QStringLiteral("The result contains %1 rows").arg(count), {} };
    }
    response.set_header("Content-Range", count == 0 ? "*/*" : "0-" + std::to_string(count - 1) + "/*");
    HttpSupport::replyJson(response, status, singular ? std::move(rows).object() : std::move(rows).array());
}

void replyRows(httplib::Response& response, int status, const PgResult& result, bool singular)
{
    RowsJson::Writer rows;
    rows.addAll(result);
    replyRows(response, status, std::move(rows), singular);
}

// A reply is built whole before it is sent; past this a read of one's own
// rows could take the gateway's memory (four at once, the machine's).
constexpr std::size_t MaximumReplyBytes = 64u * 1024 * 1024;

// As PostgreSQL names a limit of the server's (class 54), which PostgREST
// answers with 500; the statement stops as soon as the reply passes it.
ApiError replyTooLarge()
{
    return ApiError { 500, QStringLiteral("54000"),
        QStringLiteral("The reply would be larger than %1 MB").arg(MaximumReplyBytes / (1024 * 1024)), {},
        QStringLiteral("Ask for fewer rows (limit and offset, or a filter) or fewer columns (select)") };
}

void replyWithoutRows(httplib::Response& response, int status)
{
    response.status = status;
}

// Row counts ("Prefer: count=exact") are not offered; answering without the
// count would read as a table of unknown size.
void refuseCounting(const httplib::Request& request)
{
    for (const char* count : { "count=exact", "count=planned", "count=estimated" }) {
        if (HttpSupport::prefers(request, count))
            throw ApiError { 400, QStringLiteral("PGRST127"), QStringLiteral("Feature not implemented"),
                QStringLiteral("Row counts (Prefer: %1) are not offered by this server")
                    .arg(QString::fromLatin1(count)),
                {} };
    }
}

} // namespace

RestHandler::RestHandler(GatewayContext& context)
    : m_context(context)
{ }

void RestHandler::registerRoutes(RouteTable& routes)
{
    const auto add = [&](const char* method, const char* path,
                         void (RestHandler::*handler)(const httplib::Request&, httplib::Response&)) {
        routes.add(method, path, ErrorShape::Rest,
            [this, handler](const httplib::Request& request, httplib::Response& response) {
                (this->*handler)(request, response);
            });
    };
    add("POST", R"(/rest/v1/rpc/([^/]+))", &RestHandler::rpc);
    add("GET", R"(/rest/v1/([^/]+))", &RestHandler::read);
    add("POST", R"(/rest/v1/([^/]+))", &RestHandler::insert);
    add("PATCH", R"(/rest/v1/([^/]+))", &RestHandler::update);
    add("DELETE", R"(/rest/v1/([^/]+))", &RestHandler::remove);
}

Claims RestHandler::callerOf(const httplib::Request& request) const
{
    const auto claims = HttpSupport::claims(request, m_context.config.jwtSecret);
    if (!claims)
        throw ApiErrors::unauthorized(claims.error().message);
    return claims.value();
}

PgResult RestHandler::runOnTable(const httplib::Request& request, httplib::Response& response,
    const Claims& claims, const RestQuery& query, Intent intent, const Build& build,
    const PgConnection::RowSink& eachRow)
{
    refuseCounting(request);
    auto connection
        = m_context.userPool.acquire(HttpSupport::poolHolder(request, claims, m_context.config.behindProxy));
    const QString name = pathName(request);
    for (int attempt = 0;; ++attempt) {
        const auto snapshot = m_context.catalogue.snapshot();
        try {
            const auto table = snapshot->tables.constFind(name);
            if (table == snapshot->tables.constEnd())
                throw ApiError { 404, QStringLiteral("PGRST205"),
                    QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(name), {},
                    {} };
            // The views are read-only: a write is a method the address does not serve.
            if (intent == Intent::Write && table->isView) {
                response.set_header("Allow", "GET");
                throw ApiError { 405, QStringLiteral("PGRST117"),
                    QStringLiteral("Unsupported HTTP method: %1").arg(QString::fromStdString(request.method)),
                    QStringLiteral("'public.%1' is a view and cannot be written").arg(name), {} };
            }
            SqlParams params;
            const QString sql = build(RestSqlBuilder(*snapshot, *table, query), params);
            PgResult result = eachRow ? RoleTransaction::run(*connection, claims, sql, params, eachRow)
                                      : RoleTransaction::run(*connection, claims, sql, params);
            // A note or attachment stored deleted lets its files go.
            if (intent == Intent::Write && (name.endsWith(u"_notes") || name == u"note_attachments"))
                StorageHandler::removeUnlinkedBytes(m_context);
            return result;
        } catch (const ApiError& error) {
            if (attempt > 0 || !isUnknownName(error)
                || !m_context.catalogue.refresh(*m_context.servicePool.acquire(), snapshot))
                throw;
        }
    }
}

void RestHandler::read(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    const RestQuery query = RestQueryParser::parse(HttpSupport::queryParameters(request.target));
    // A pull of thousands of rows is written while PostgreSQL still sends
    // them. An unknown name, the one failure that runs the statement again,
    // is found before the first row.
    RowsJson::Writer rows;
    runOnTable(
        request, response, claims, query, Intent::Read,
        [](const RestSqlBuilder& builder, SqlParams& params) { return builder.read(params); },
        [&rows](const PgResult& row) {
            rows.add(row, 0);
            if (rows.bytes() > MaximumReplyBytes)
                throw replyTooLarge();
        });
    replyRows(response, 200, std::move(rows), wantsSingular(request));
}

void RestHandler::insert(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    const RestQuery query = RestQueryParser::parse(HttpSupport::queryParameters(request.target));
    const QJsonDocument document = parseBody(request.body);
    const QStringList columns = payloadColumns(document);
    const int rowCount = document.isArray() ? int(document.array().size()) : 1;
    const Returning returning = returningOf(request);
    if (rowCount == 0) {
        if (returning == Returning::Rows)
            HttpSupport::replyJson(response, 201, QByteArrayLiteral("[]"));
        else
            replyWithoutRows(response, 201);
        return;
    }
    const Conflict conflict = HttpSupport::prefers(request, "resolution=merge-duplicates") ? Conflict::Merge
        : HttpSupport::prefers(request, "resolution=ignore-duplicates")                    ? Conflict::Ignore
                                                                                           : Conflict::Fail;
    const QByteArray rows = document.isArray() ? QByteArray::fromStdString(request.body)
                                               : '[' + QByteArray::fromStdString(request.body) + ']';
    const PgResult result = runOnTable(request, response, claims, query, Intent::Write,
        [&](const RestSqlBuilder& builder, SqlParams& params) {
            return builder.insert(columns, rowCount, conflict, returning, rows, params);
        });
    if (returning == Returning::Rows)
        replyRows(response, 201, result, wantsSingular(request));
    else
        replyWithoutRows(response, 201);
}

void RestHandler::update(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    const RestQuery query = RestQueryParser::parse(HttpSupport::queryParameters(request.target));
    const QJsonDocument document = parseBody(request.body);
    if (!document.isObject())
        throw ApiErrors::invalidJson();
    const QStringList columns = document.object().keys();
    const Returning returning = returningOf(request);
    if (columns.isEmpty()) {
        if (returning == Returning::Rows)
            HttpSupport::replyJson(response, 200, QByteArrayLiteral("[]"));
        else
            replyWithoutRows(response, 204);
        return;
    }
    const QByteArray payload = QByteArray::fromStdString(request.body);
    const PgResult result = runOnTable(request, response, claims, query, Intent::Write,
        [&](const RestSqlBuilder& builder, SqlParams& params) {
            return builder.update(columns, returning, payload, params);
        });
    if (returning == Returning::Rows)
        replyRows(response, 200, result, wantsSingular(request));
    else
        replyWithoutRows(response, 204);
}

void RestHandler::remove(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    const RestQuery query = RestQueryParser::parse(HttpSupport::queryParameters(request.target));
    const Returning returning = returningOf(request);
    const PgResult result = runOnTable(request, response, claims, query, Intent::Write,
        [&](const RestSqlBuilder& builder, SqlParams& params) { return builder.remove(returning, params); });
    if (returning == Returning::Rows)
        replyRows(response, 200, result, wantsSingular(request));
    else
        replyWithoutRows(response, 204);
}

void RestHandler::rpc(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    const QJsonDocument document
        = request.body.empty() ? QJsonDocument(QJsonObject()) : parseBody(request.body);
    if (!document.isObject())
        throw ApiErrors::invalidJson();
    const QJsonObject arguments = document.object();
    const QString name = pathName(request);
    auto connection
        = m_context.userPool.acquire(HttpSupport::poolHolder(request, claims, m_context.config.behindProxy));
    for (int attempt = 0;; ++attempt) {
        const auto snapshot = m_context.catalogue.snapshot();
        const auto overloads = snapshot->functions.constFind(name);
        const CatalogueFunction* function
            = overloads == snapshot->functions.constEnd() ? nullptr : RpcCall::choose(*overloads, arguments);
        if (!function) {
            if (attempt == 0 && m_context.catalogue.refresh(*m_context.servicePool.acquire(), snapshot))
                continue;
            throw ApiError { 404, QStringLiteral("PGRST202"),
                QStringLiteral("Could not find the function public.%1(%2) in the schema cache")
                    .arg(name, arguments.keys().join(u',')),
                {}, {} };
        }
        SqlParams params;
        const PgResult result = RoleTransaction::run(
            *connection, claims, RpcCall::statement(*function, arguments, params), params);
        if (function->returnsVoid || result.rows() == 0 || result.isNull(0, 0)) {
            if (function->returnsVoid)
                replyWithoutRows(response, 204);
            else
                HttpSupport::replyJson(response, 200, QByteArrayLiteral("null"));
            return;
        }
        HttpSupport::replyJson(response, 200, result.bytes(0, 0));
        return;
    }
}
