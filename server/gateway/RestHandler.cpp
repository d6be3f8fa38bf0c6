#include "RestHandler.h"

#include "ApiError.h"
#include "GatewayContext.h"
#include "HttpSupport.h"
#include "RestQueryParser.h"
#include "RoleTransaction.h"
#include "RouteTable.h"
#include "RowsJson.h"
#include "RpcCall.h"
#include "StorageCleanup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <string_view>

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

// A write's body is measured before it is parsed, and refused past these: a
// parsed row costs the gateway far more than its text (450,000 short rows,
// 46 MB of text, took 411 MB), and so does each name and value. The program
// sends at most 2,000 rows at once.
constexpr qsizetype MaximumRowsPerWrite = 10000;
constexpr qsizetype MaximumPiecesPerWrite = 1000000;

// What parsing a body would build: the rows of a body that is a JSON array,
// and the names and values of any body (counted by the brackets, commas and
// colons between them), up to the first past either bound. Only the text
// outside strings counts; the parse checks the rest.
struct BodyShape
{
    qsizetype rows = 0;
    qsizetype pieces = 0;

    bool withinBounds() const { return rows <= MaximumRowsPerWrite && pieces <= MaximumPiecesPerWrite; }
};

BodyShape shapeOf(std::string_view body)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    const auto first = std::find_if_not(body.begin(), body.end(), isSpace);
    const bool isArray = first != body.end() && *first == '[';
    BodyShape shape;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    bool awaitingRow = false;
    for (auto at = first; at != body.end() && shape.withinBounds(); ++at) {
        const char c = *at;
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (isSpace(c))
            continue;
        if (awaitingRow && c != ']') {
            awaitingRow = false;
            ++shape.rows;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++shape.pieces;
            awaitingRow = ++depth == 1 && isArray;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',' || c == ':') {
            ++shape.pieces;
            awaitingRow = c == ',' && depth == 1 && isArray;
        }
    }
    return shape;
}

void refuseOversizedBody(const std::string& body)
{
    const BodyShape shape = shapeOf(body);
    if (shape.rows > MaximumRowsPerWrite)
        throw ApiError { 413, QStringLiteral("54000"),
            QStringLiteral("A write takes at most %1 rows").arg(MaximumRowsPerWrite), {},
            QStringLiteral("Send the rows in several requests") };
    if (shape.pieces > MaximumPiecesPerWrite)
        throw ApiError { 413, QStringLiteral("54000"),
            QStringLiteral("A body holds at most %1 names and values").arg(MaximumPiecesPerWrite), {},
            QStringLiteral("Send the rows in several requests") };
}

// The body as a statement's parameter, without a copy: it outlives the
// statement, and its text ends in the NUL that libpq looks for.
QByteArray bodyText(const httplib::Request& request)
{
    return QByteArray::fromRawData(request.body.data(), qsizetype(request.body.size()));
}

// Parsed in place, without a copy of the body.
QJsonDocument parseBody(const std::string& body)
{
    QJsonParseError error;
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), qsizetype(body.size())), &error);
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

// As PostgreSQL names a limit of the server's (class 54), which PostgREST
// answers with 500; the database refuses the rows past it before they are
// sent, and the gateway stops writing once the JSON passes it.
// The database's refusal of a reply past the bound, answered as the gateway's own.
bool refusedReply(const ApiError& error)
{
    return error.code == QLatin1String(RestSqlBuilder::ReplyRefused);
}

ApiError replyTooLarge(std::size_t bound)
{
    return ApiError { 500, QStringLiteral("54000"),
        QStringLiteral("The reply would be larger than %1 MB").arg(bound / (1024 * 1024)), {},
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

void RestHandler::runOnTable(const httplib::Request& request, httplib::Response& response,
    const Claims& claims, const RestQuery& query, Intent intent, const Build& build, RowsJson::Writer* rows)
{
    refuseCounting(request);
    const std::size_t bound = m_context.config.replyBytes;
    PgConnection::RowSink eachRow;
    if (rows) {
        eachRow = [rows, bound](const PgResult& row) {
            try {
                rows->add(row, 0);
            } catch (const RowsJson::TooLarge&) {
                throw replyTooLarge(bound);
            }
        };
    }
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
            const QString sql = build(RestSqlBuilder(*snapshot, *table, query, qint64(bound)), params);
            if (eachRow)
                RoleTransaction::run(*connection, claims, sql, params, eachRow);
            else
                RoleTransaction::run(*connection, claims, sql, params);
            // A note or attachment stored deleted lets its files go.
            if (intent == Intent::Write && (name.endsWith(u"_notes") || name == u"note_attachments"))
                StorageCleanup::unlinkDeletedAttachments(m_context);
            return;
        } catch (const ApiError& error) {
            if (refusedReply(error))
                throw replyTooLarge(bound);
            // An unknown name, the one failure that runs the statement
            // again, is found before the first row.
            if (attempt > 0 || !isUnknownName(error)
                || !m_context.catalogue.refresh(*m_context.servicePool.acquire(), snapshot))
                throw;
        }
    }
}

void RestHandler::write(const httplib::Request& request, httplib::Response& response, const Claims& claims,
    const RestQuery& query, const Build& build, int status, int statusWithoutRows)
{
    if (returningOf(request) == Returning::Nothing) {
        runOnTable(request, response, claims, query, Intent::Write, build, nullptr);
        replyWithoutRows(response, statusWithoutRows);
        return;
    }
    RowsJson::Writer rows(m_context.config.replyBytes);
    runOnTable(request, response, claims, query, Intent::Write, build, &rows);
    replyRows(response, status, std::move(rows), wantsSingular(request));
}

void RestHandler::read(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    const RestQuery query = RestQueryParser::parse(HttpSupport::queryParameters(request.target));
    // A pull of thousands of rows is written while PostgreSQL still sends them.
    RowsJson::Writer rows(m_context.config.replyBytes);
    runOnTable(
        request, response, claims, query, Intent::Read,
        [](const RestSqlBuilder& builder, SqlParams& params) { return builder.read(params); }, &rows);
    replyRows(response, 200, std::move(rows), wantsSingular(request));
}

void RestHandler::insert(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    const RestQuery query = RestQueryParser::parse(HttpSupport::queryParameters(request.target));
    refuseOversizedBody(request.body);
    // The parsed rows go before the statement runs: PostgreSQL reads the
    // body's own text.
    QStringList columns;
    int rowCount = 1;
    bool isArray = false;
    {
        const QJsonDocument document = parseBody(request.body);
        columns = payloadColumns(document);
        isArray = document.isArray();
        if (isArray)
            rowCount = int(document.array().size());
    }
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
    const QByteArray rows = isArray ? bodyText(request) : '[' + QByteArray::fromStdString(request.body) + ']';
    write(
        request, response, claims, query,
        [&](const RestSqlBuilder& builder, SqlParams& params) {
            return builder.insert(columns, rowCount, conflict, returning, rows, params);
        },
        201, 201);
}

void RestHandler::update(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    const RestQuery query = RestQueryParser::parse(HttpSupport::queryParameters(request.target));
    refuseOversizedBody(request.body);
    QStringList columns;
    {
        const QJsonDocument document = parseBody(request.body);
        if (!document.isObject())
            throw ApiErrors::invalidJson();
        columns = document.object().keys();
    }
    const Returning returning = returningOf(request);
    if (columns.isEmpty()) {
        if (returning == Returning::Rows)
            HttpSupport::replyJson(response, 200, QByteArrayLiteral("[]"));
        else
            replyWithoutRows(response, 204);
        return;
    }
    const QByteArray payload = bodyText(request);
    write(
        request, response, claims, query,
        [&](const RestSqlBuilder& builder, SqlParams& params) {
            return builder.update(columns, returning, payload, params);
        },
        200, 204);
}

void RestHandler::remove(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    const RestQuery query = RestQueryParser::parse(HttpSupport::queryParameters(request.target));
    const Returning returning = returningOf(request);
    write(
        request, response, claims, query,
        [&](const RestSqlBuilder& builder, SqlParams& params) { return builder.remove(returning, params); },
        200, 204);
}

void RestHandler::rpc(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = callerOf(request);
    refuseOversizedBody(request.body);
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
        const std::size_t bound = m_context.config.replyBytes;
        const QString sql = RpcCall::statement(*function, arguments, params, qint64(bound));
        const PgResult result = [&] {
            try {
                return RoleTransaction::run(*connection, claims, sql, params);
            } catch (const ApiError& error) {
                if (refusedReply(error))
                    throw replyTooLarge(bound);
                throw;
            }
        }();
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
