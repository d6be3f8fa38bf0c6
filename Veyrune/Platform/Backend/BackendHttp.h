#pragma once

#include "BackendResult.h"
#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// Building the backend's requests and reading its answers, shared by the
// auth, REST, storage and function calls.
namespace BackendHttp {

using QueryItems = QList<QPair<QString, QString>>;

// Percent-encodes everything but the unreserved characters and the few
// PostgREST syntax characters that read better as they are; "+" is always
// encoded, so no server reads it as a space.
QByteArray encodeQueryComponent(const QString& text);
// One path segment, "/" included.
QByteArray encodePathSegment(const QString& text);

// base + path (already encoded) + query, e.g. endpoint(base, "/rest/v1/goals", {{"select", "*"}}).
QUrl endpoint(const QUrl& base, const QByteArray& encodedPath, const QueryItems& query = {});

// A request with the apikey header, the bearer token and, when body is given, a JSON body.
HttpRequest request(const QByteArray& method, const QUrl& url, const QString& apiKey, const QString& bearer);
void setJsonBody(HttpRequest& request, const QJsonValue& body);

// Any JSON text, scalars included; an empty body reads as null.
BackendResult<QJsonValue> parseJson(const QByteArray& body);

// A 2xx answer's JSON, or the error the answer (or its absence) stands for.
// A successful response's body; any other answer as its error.
BackendResult<QByteArray> bodyResult(const BackendResult<HttpResponse>& response);
BackendResult<QJsonValue> jsonResult(const BackendResult<HttpResponse>& response);

} // namespace BackendHttp
