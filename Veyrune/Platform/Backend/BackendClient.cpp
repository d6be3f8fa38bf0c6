#include "BackendClient.h"

#include "BackendHttp.h"
#include "KeychainSessionStore.h"

#include <QThread>

namespace {
std::shared_ptr<SessionStore> storeFor(const QUrl& url, std::shared_ptr<SessionStore> given)
{
    if (given)
        return given;
    return std::make_shared<KeychainSessionStore>(KeychainSessionStore::keyFor(url.toString()));
}
} // namespace

BackendClient::BackendClient(QUrl url, QString apiKey, std::shared_ptr<SessionStore> store)
    : m_url(std::move(url))
    , m_apiKey(std::move(apiKey))
    , m_auth(m_url, m_apiKey, m_queue, storeFor(m_url, std::move(store)))
    , m_storage(*this)
    , m_functions(*this)
{ }

QCoro::Task<BackendResult<QJsonValue>> BackendClient::rpc(
    QString function, QJsonObject params, CancellationToken cancel)
{
    HttpRequest request;
    request.method = "POST";
    request.url = BackendHttp::endpoint(m_url, "/rest/v1/rpc/" + BackendHttp::encodePathSegment(function));
    BackendHttp::setJsonBody(request, params);
    co_return BackendHttp::jsonResult(
        co_await send(std::move(request), Bearer::SessionOrApiKey, std::move(cancel)));
}

QCoro::Task<BackendResult<HttpResponse>> BackendClient::send(
    HttpRequest request, Bearer bearer, CancellationToken cancel)
{
    const BackendResult<std::optional<QString>> token = co_await m_auth.accessToken();
    if (!token)
        co_return token.error();
    if (!token->has_value() && bearer == Bearer::SignedInUser)
        co_return BackendError::auth(QStringLiteral("not_signed_in"), QStringLiteral("Not signed in."));

    BackendResult<HttpResponse> response = co_await sendAs(request, token->value_or(m_apiKey), cancel);
    if (!response || response->status != 401 || !token->has_value())
        co_return response;
    // The token was refused (expired early, or revoked): one refresh, one retry.
    const std::optional<QString> renewed = co_await m_auth.tokenAfterRejection(**token);
    if (!renewed)
        co_return response;
    co_return co_await sendAs(std::move(request), *renewed, std::move(cancel));
}

QCoro::Task<BackendResult<HttpResponse>> BackendClient::sendAs(
    HttpRequest request, QString bearer, CancellationToken cancel)
{
    request.setHeader("apikey", m_apiKey.toUtf8());
    request.setHeader("Authorization", "Bearer " + bearer.toUtf8());
    if (request.header("Accept").isEmpty())
        request.setHeader("Accept", "application/json");
    co_return co_await m_queue.send(std::move(request), std::move(cancel));
}

void BackendClient::moveToThread(QThread* thread)
{
    m_queue.moveToThread(thread);
    m_auth.moveToThread(thread);
}
