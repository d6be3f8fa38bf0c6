#include "FunctionsClient.h"

#include "BackendClient.h"
#include "BackendHttp.h"

FunctionsClient::FunctionsClient(BackendClient& client)
    : m_client(client)
{ }

QCoro::Task<BackendResult<QJsonValue>> FunctionsClient::invoke(
    QString name, QJsonValue body, CancellationToken cancel)
{
    HttpRequest request;
    request.method = "POST";
    request.url
        = BackendHttp::endpoint(m_client.url(), "/functions/v1/" + BackendHttp::encodePathSegment(name));
    BackendHttp::setJsonBody(request, body);
    const BackendResult<HttpResponse> response
        = co_await m_client.send(std::move(request), BackendClient::Bearer::SignedInUser, std::move(cancel));
    if (!response)
        co_return response.error();
    if (!response->isSuccess())
        co_return BackendError::fromHttp(response->status, response->body);
    if (!response->header("Content-Type").contains("json"))
        co_return QJsonValue(QString::fromUtf8(response->body));
    co_return BackendHttp::parseJson(response->body);
}
