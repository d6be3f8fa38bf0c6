#pragma once

#include "AuthClient.h"
#include "BackendResult.h"
#include "CancellationToken.h"
#include "FunctionsClient.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "QueryBuilder.h"
#include "RequestQueue.h"
#include "StorageClient.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <memory>

class SessionStore;
class QThread;

// The program's client for its hosted backend: auth, tables and RPC in the
// PostgREST convention, storage and HTTP functions. Every call is a coroutine
// on the main thread and answers a BackendResult.
class BackendClient
{
public:
    enum class Bearer {
        SessionOrApiKey, // the signed-in user's token, or the public key when signed out
        SignedInUser, // the signed-in user's token; refused without one
    };

    // Without a store, the session goes to the system keyring under this URL.
    BackendClient(QUrl url, QString apiKey, std::shared_ptr<SessionStore> store = {});
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    QUrl url() const { return m_url; }
    QString apiKey() const { return m_apiKey; }

    AuthClient& auth() { return m_auth; }
    QueryBuilder from(const QString& table) { return QueryBuilder(*this, table); }
    // Calls a database function; its parameters are named "p_...".
    QCoro::Task<BackendResult<QJsonValue>> rpc(
        QString function, QJsonObject params, CancellationToken cancel = {});
    StorageClient& storage() { return m_storage; }
    FunctionsClient& functions() { return m_functions; }
    RequestQueue& requests() { return m_queue; }

    // Sends request with the credentials bearer asks for. A 401 on the
    // user's token refreshes the session once and sends the request again.
    QCoro::Task<BackendResult<HttpResponse>> send(
        HttpRequest request, Bearer bearer, CancellationToken cancel = {});

    // For a client first made on another thread: its network objects belong to thread.
    void moveToThread(QThread* thread);

private:
    QCoro::Task<BackendResult<HttpResponse>> sendAs(
        HttpRequest request, QString bearer, CancellationToken cancel);

    QUrl m_url;
    QString m_apiKey;
    RequestQueue m_queue;
    AuthClient m_auth;
    StorageClient m_storage;
    FunctionsClient m_functions;
};
