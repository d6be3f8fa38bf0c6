#include "LaterSync.h"

#include "Veyrune/Sync/SyncService.h"

#include <QPointer>
#include <QTimer>

void LaterSync::request(SyncService& sync, QObject* context)
{
    // The sync engine's own rules may turn it down.
    const QPointer<SyncService> service(&sync);
    QTimer::singleShot(0, context, [service] {
        if (service)
            service->sync();
    });
}
