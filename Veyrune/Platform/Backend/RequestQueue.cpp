#include "RequestQueue.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/ClockOffset.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

QString hostKey(const QUrl& url)
{
    return url.host().toLower() + u':' + QString::number(url.port(url.scheme() == u"https" ? 443 : 80));
}

// The URL-loading codes the rest of the program sorts network failures by.
BackendError networkError(QNetworkReply::NetworkError error, const QString& qtText)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return BackendError::network(
            BackendError::CannotConnectToHostCode, QStringLiteral("Could not connect to the server."));
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return BackendError::network(BackendError::CannotFindHostCode,
            QStringLiteral("A server with the specified hostname could not be found."));
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return BackendError::network(
            BackendError::ConnectionLostCode, QStringLiteral("The network connection was lost."));
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return BackendError::timedOut();
    case QNetworkReply::OperationCanceledError:
        return BackendError::cancelled();
    case QNetworkReply::SslHandshakeFailedError:
        return BackendError::network(BackendError::SecureConnectionFailedCode,
            QStringLiteral(
                "An SSL error has occurred and a secure connection to the server cannot be made."));
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return BackendError::network(
            BackendError::NotConnectedCode, QStringLiteral("The Internet connection appears to be offline."));
    default:
        return BackendError::network(BackendError::UnknownCode, qtText);
    }
}

QNetworkRequest networkRequest(const HttpRequest& request)
{
    QNetworkRequest result(request.url);
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(name, value);
    result.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    result.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
        request.redirects == HttpRequest::Redirects::Follow ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                            : QNetworkRequest::ManualRedirectPolicy);
    return result;
}

HttpResponse responseOf(QNetworkReply& reply, int status)
{
    HttpResponse response;
    response.status = status;
    response.body = reply.readAll();
    for (const auto& [name, value] : reply.rawHeaderPairs())
        response.headers.append({ name, value });
    return response;
}

} // namespace

RequestQueue::RequestQueue(QObject* parent)
    : QObject(parent)
    , m_manager(this)
{
    m_manager.setCache(nullptr);
}

RequestQueue::~RequestQueue() = default;

int RequestQueue::inFlight(const QString& host) const
{
    const auto found = m_hosts.constFind(host);
    return found == m_hosts.cend() ? 0 : (*found)->inFlight;
}

QCoro::Task<BackendResult<HttpResponse>> RequestQueue::send(HttpRequest request, CancellationToken cancel)
{
    if (cancel.isCancelled())
        co_return BackendError::cancelled();
    const QString host = hostKey(request.url);
    if (!co_await acquire(host, cancel))
        co_return BackendError::cancelled();
    BackendResult<HttpResponse> result = co_await transfer(std::move(request), cancel);
    release(host);
    co_return result;
}

QCoro::Task<bool> RequestQueue::acquire(QString host, CancellationToken cancel)
{
    std::shared_ptr<Host>& slot = m_hosts[host];
    if (!slot)
        slot = std::make_shared<Host>();
    const std::shared_ptr<Host> state = slot;
    if (state->inFlight < maxRequestsPerHost) {
        ++state->inFlight;
        co_return true;
    }
    // A woken waiter takes over the slot of the request that finished.
    co_return co_await state->waiting.wait(cancel);
}

void RequestQueue::release(const QString& host)
{
    const std::shared_ptr<Host> state = m_hosts.value(host);
    if (!state)
        return;
    if (!state->waiting.wakeOne())
        --state->inFlight;
}

QCoro::Task<BackendResult<HttpResponse>> RequestQueue::transfer(HttpRequest request, CancellationToken cancel)
{
    enum class Stop { None, TimedOut, Cancelled };
    Stop stop = Stop::None;

    const QDateTime sent = Clock::deviceNow();
    QNetworkReply* reply = request.body.isEmpty() && request.method == "GET"
        ? m_manager.get(networkRequest(request))
        : m_manager.sendCustomRequest(networkRequest(request), request.method, request.body);
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });

    QTimer idle;
    QTimer total;
    idle.setSingleShot(true);
    total.setSingleShot(true);
    // Aborts are queued so that the coroutine never resumes (and destroys its
    // timers) inside a timer's or the canceller's own call.
    const auto abortSoon
        = [reply] { QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection); };
    const auto timeOut = [&] {
        if (stop == Stop::None)
            stop = Stop::TimedOut;
        abortSoon();
    };
    connect(&idle, &QTimer::timeout, reply, timeOut);
    connect(&total, &QTimer::timeout, reply, timeOut);
    // Any sign of life from the server restarts the idle clock.
    const auto alive = [&idle] { idle.start(); };
    connect(reply, &QNetworkReply::metaDataChanged, &idle, alive);
    connect(reply, &QNetworkReply::readyRead, &idle, alive);
    connect(reply, &QNetworkReply::uploadProgress, &idle, alive);
    idle.start(idleTimeout);
    total.start(totalTimeout);

    const int cancelId = cancel.onCancel([&] {
        if (stop == Stop::None)
            stop = Stop::Cancelled;
        abortSoon();
    });

    co_await reply;
    cancel.removeCallback(cancelId);
    idle.stop();
    total.stop();

    if (stop == Stop::TimedOut)
        co_return BackendError::timedOut();
    if (stop == Stop::Cancelled)
        co_return BackendError::cancelled();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        co_return networkError(reply->error(), reply->errorString());
    learnServerClock(reply->rawHeader("Date"), sent);
    co_return responseOf(*reply, status);
}

void RequestQueue::learnServerClock(const QByteArray& dateField, const QDateTime& sent)
{
    const std::optional<QDateTime> serverDate = ClockOffset::fromHttpDate(dateField);
    if (!serverDate)
        return;
    const qint64 known = Clock::serverOffset();
    const qint64 learned = ClockOffset::agreeing(known, *serverDate, sent, Clock::deviceNow());
    Clock::setServerOffset(learned);
    if (!m_announcedOffset || qAbs(learned - *m_announcedOffset) >= OffsetAnnounced) {
        m_announcedOffset = learned;
        Q_EMIT serverClockMoved(learned);
    }
}
