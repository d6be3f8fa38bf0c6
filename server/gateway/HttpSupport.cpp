#include "HttpSupport.h"

#include "GatewayLog.h"
#include "Jwt.h"
#include "ServerBusy.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace HttpSupport {

QByteArray errorBody(const ApiError& error, ErrorShape shape)
{
    QJsonObject body;
    switch (shape) {
    case ErrorShape::Rest:
        return error.restBody();
    case ErrorShape::Auth:
        body = { { QStringLiteral("code"), error.status }, { QStringLiteral("error_code"), error.code },
            { QStringLiteral("msg"), error.message } };
        break;
    case ErrorShape::Storage:
        body = { { QStringLiteral("statusCode"), QString::number(error.status) },
            { QStringLiteral("error"), error.code }, { QStringLiteral("message"), error.message } };
        break;
    case ErrorShape::Functions:
        body = { { QStringLiteral("error"), error.message }, { QStringLiteral("code"), error.code },
            { QStringLiteral("message"), error.message } };
        break;
    }
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

ErrorShape shapeOf(const std::string& path)
{
    if (path.starts_with("/auth/v1/"))
        return ErrorShape::Auth;
    if (path.starts_with("/storage/v1/"))
        return ErrorShape::Storage;
    if (path.starts_with("/functions/v1/"))
        return ErrorShape::Functions;
    return ErrorShape::Rest;
}

ApiError unserved(const httplib::Request& request, ErrorShape shape, const std::vector<std::string>& allowed)
{
    const bool methodRefused = !allowed.empty();
    const int status = methodRefused ? 405 : 404;
    const QString method = QString::fromStdString(request.method);
    const QString path = QString::fromStdString(request.path);
    switch (shape) {
    case ErrorShape::Rest:
        return methodRefused ? ApiError { status, QStringLiteral("PGRST117"),
            QStringLiteral("Unsupported HTTP method: %1").arg(method), {}, {} }
                             : ApiError { status, QStringLiteral("PGRST125"),
                                   QStringLiteral("Invalid path specified in request URL"), {}, {} };
    case ErrorShape::Auth:
        return ApiError { status,
            methodRefused ? QStringLiteral("method_not_allowed") : QStringLiteral("not_found"),
            QStringLiteral("%1 %2 is not served").arg(method, path), {}, {} };
    case ErrorShape::Storage:
        return ApiError { status,
            methodRefused ? QStringLiteral("Method Not Allowed") : QStringLiteral("Not Found"),
            QStringLiteral("Route %1:%2 not found").arg(method, path), {}, {} };
    case ErrorShape::Functions:
        return ApiError { status,
            methodRefused ? QStringLiteral("METHOD_NOT_ALLOWED") : QStringLiteral("NOT_FOUND"),
            QStringLiteral("%1 %2 is not served").arg(method, path), {}, {} };
    }
    return {};
}

void replyJson(httplib::Response& response, int status, const QByteArray& body)
{
    replyJson(response, status, body.toStdString());
}

void replyJson(httplib::Response& response, int status, std::string&& body)
{
    response.status = status;
    response.body = std::move(body);
    response.headers.erase("Content-Type");
    response.set_header("Content-Type", "application/json; charset=utf-8");
}

namespace {

void replyError(httplib::Response& response, const ApiError& error, ErrorShape shape)
{
    if (error.retryAfterSeconds)
        response.set_header("Retry-After", std::to_string(*error.retryAfterSeconds));
    replyJson(response, error.status, errorBody(error, shape));
}

} // namespace

void guarded(const httplib::Request& request, httplib::Response& response, ErrorShape shape,
    const std::function<void()>& handler)
{
    try {
        handler();
        return;
    } catch (const ServerBusy& busy) {
        replyError(response, busy, shape);
    } catch (const ApiError& error) {
        replyError(response, error, shape);
        if (error.status >= 500)
            GatewayLog::failure(QString::fromStdString(request.method + ' ' + request.path),
                error.code + u' ' + error.message);
    } catch (const std::exception& exception) {
        const ApiError error { 500, QStringLiteral("500"), QStringLiteral("Internal error"), {}, {} };
        replyJson(response, error.status, errorBody(error, shape));
        GatewayLog::failure(
            QString::fromStdString(request.method + ' ' + request.path), QString::fromUtf8(exception.what()));
    }
}

std::string formDecode(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            result += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()
            && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            result += char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::vector<std::pair<std::string, std::string>> queryParameters(const std::string& target)
{
    std::vector<std::pair<std::string, std::string>> parameters;
    const size_t question = target.find('?');
    if (question == std::string::npos)
        return parameters;
    std::string_view query = std::string_view(target).substr(question + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty())
            continue;
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            parameters.emplace_back(formDecode(pair), std::string());
        else
            parameters.emplace_back(formDecode(pair.substr(0, equals)), formDecode(pair.substr(equals + 1)));
    }
    return parameters;
}

QString header(const httplib::Request& request, const char* name)
{
    return QString::fromStdString(request.get_header_value(name));
}

Result<Claims> claims(const httplib::Request& request, const QByteArray& secret)
{
    QByteArray token;
    const QString authorization = header(request, "Authorization").trimmed();
    if (!authorization.isEmpty()) {
        if (!authorization.startsWith(QStringLiteral("bearer "), Qt::CaseInsensitive))
            return Error { QStringLiteral("Authorization header is not a bearer token") };
        token = authorization.mid(7).trimmed().toUtf8();
    } else {
        token = header(request, "apikey").trimmed().toUtf8();
    }
    if (token.isEmpty())
        return Error { QStringLiteral("No API key found in request") };
    const auto verified = Jwt::verify(token, secret, QDateTime::currentSecsSinceEpoch());
    if (!verified)
        return verified.error();
    Claims read = Claims::fromJson(verified.value());
    read.clientAddress = QString::fromStdString(request.remote_addr);
    return read;
}

bool prefers(const httplib::Request& request, std::string_view token)
{
    for (size_t i = 0; i < request.get_header_value_count("Prefer"); ++i) {
        const std::string value = request.get_header_value("Prefer", i);
        size_t start = 0;
        while (start <= value.size()) {
            size_t end = value.find(',', start);
            if (end == std::string::npos)
                end = value.size();
            std::string_view part = std::string_view(value).substr(start, end - start);
            while (!part.empty() && part.front() == ' ')
                part.remove_prefix(1);
            while (!part.empty() && part.back() == ' ')
                part.remove_suffix(1);
            if (part == token)
                return true;
            start = end + 1;
        }
    }
    return false;
}

PgPool::Holder poolHolder(const httplib::Request& request, const Claims& claims, bool clientsApart)
{
    const QString client = QString::fromStdString(request.remote_addr);
    if (claims.subject.isEmpty())
        return { {}, client };
    return { claims.subject, clientsApart ? client : QString() };
}

} // namespace HttpSupport
