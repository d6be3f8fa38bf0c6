#include "BackendHttp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BackendHttp {

QByteArray encodeQueryComponent(const QString& text)
{
    return QUrl::toPercentEncoding(text, QByteArrayLiteral(",().:*"));
}

QByteArray encodePathSegment(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

QUrl endpoint(const QUrl& base, const QByteArray& encodedPath, const QueryItems& query)
{
    QByteArray text = base.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (text.endsWith('/'))
        text.chop(1);
    text += encodedPath;
    for (qsizetype i = 0; i < query.size(); ++i) {
        text += i == 0 ? '?' : '&';
        text += encodeQueryComponent(query[i].first) + '=' + encodeQueryComponent(query[i].second);
    }
    // Every part above is percent-encoded here, so there is nothing for a
    // strict parse to refuse; it cost twice the tolerant one on the long id
    // lists of a pull's reads.
    return QUrl::fromEncoded(text, QUrl::TolerantMode);
}

HttpRequest request(const QByteArray& method, const QUrl& url, const QString& apiKey, const QString& bearer)
{
    HttpRequest result;
    result.method = method;
    result.url = url;
    result.setHeader("apikey", apiKey.toUtf8());
    result.setHeader("Authorization", "Bearer " + bearer.toUtf8());
    result.setHeader("Accept", "application/json");
    return result;
}

void setJsonBody(HttpRequest& request, const QJsonValue& body)
{
    request.setHeader("Content-Type", "application/json");
    request.body = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                  : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
}

BackendResult<QJsonValue> parseJson(const QByteArray& body)
{
    if (body.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Null);
    // QJsonDocument reads only objects and arrays; a function may answer a scalar.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return BackendError::decoding(QStringLiteral("The server's answer is not valid JSON."));
    return document.array().first();
}

BackendResult<QByteArray> bodyResult(const BackendResult<HttpResponse>& response)
{
    if (!response)
        return response.error();
    if (!response->isSuccess())
        return BackendError::fromHttp(response->status, response->body);
    return response->body;
}

BackendResult<QJsonValue> jsonResult(const BackendResult<HttpResponse>& response)
{
    const BackendResult<QByteArray> body = bodyResult(response);
    if (!body)
        return body.error();
    return parseJson(*body);
}

} // namespace BackendHttp
