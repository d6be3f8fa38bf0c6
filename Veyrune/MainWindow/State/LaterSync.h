#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class SyncService;

// One sync for each request, on a later turn of the event loop, nobody
// waiting for it; none once its owner (whose member it is) is gone, or the
// sync service is. A zero-time timer rather than
// a queued call: posting to the loop writes its wake-up eventfd, one more
// system call inside every save that asks for a sync.
class LaterSync
{
public:
    explicit LaterSync(SyncService& sync);

    void request();

private:
    QPointer<SyncService> m_sync;
    QTimer m_timer;
    int m_requests = 0;
};
