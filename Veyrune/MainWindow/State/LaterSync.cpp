#include "LaterSync.h"

#include "Veyrune/Sync/SyncService.h"

#include <utility>

LaterSync::LaterSync(SyncService& sync)
    : m_sync(&sync)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    // The sync engine's own rules may turn each one down.
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        for (int left = std::exchange(m_requests, 0); left > 0 && m_sync; --left)
            m_sync->sync();
    });
}

void LaterSync::request()
{
    ++m_requests;
    if (!m_timer.isActive())
        m_timer.start();
}
