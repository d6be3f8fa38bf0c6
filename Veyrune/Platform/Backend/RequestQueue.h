#pragma once

#include "BackendResult.h"
#include "CancellationToken.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "WaitQueue.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

// Sends the client's HTTP requests: at most maxRequestsPerHost in flight to one
// host (the rest wait their turn here, since Qt 6.4 has no per-host setting),
// a request fails as timed out after idleTimeout without data or totalTimeout
// in all, and no response is ever served from a cache.
class RequestQueue : public QObject
{
    Q_OBJECT

public:
    // Tests lower these; the client reads them when a request starts.
    static inline int maxRequestsPerHost = 5;
    static inline std::chrono::milliseconds idleTimeout { 45'000 };
    static inline std::chrono::milliseconds totalTimeout { 90'000 };

    explicit RequestQueue(QObject* parent = nullptr);
    ~RequestQueue() override;

    // The answer whatever its status; an error only when no answer arrived.
    QCoro::Task<BackendResult<HttpResponse>> send(HttpRequest request, CancellationToken cancel = {});

    int inFlight(const QString& host) const;

Q_SIGNALS:
    // Every answer tells how far the server's clock is from the device's
    // (see Clock); this says it at the first answer, and when it moved by a
    // second or more since the last time it did, in milliseconds, server
    // minus device.
    void serverClockMoved(qint64 offset);

private:
    static constexpr qint64 OffsetAnnounced = 1000;

    struct Host
    {
        int inFlight = 0;
        WaitQueue waiting;
    };

    QCoro::Task<bool> acquire(QString host, CancellationToken cancel);
    void release(const QString& host);
    QCoro::Task<BackendResult<HttpResponse>> transfer(HttpRequest request, CancellationToken cancel);
    void learnServerClock(const QByteArray& dateField, const QDateTime& sent);

    QNetworkAccessManager m_manager;
    QHash<QString, std::shared_ptr<Host>> m_hosts;
    std::optional<qint64> m_announcedOffset;
};
