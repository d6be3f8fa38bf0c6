#include "TimerPreferencesUpload.h"

#include "SyncService.h"
#include "TimerPreferencesCalls.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QPointer>

TimerPreferencesUpload::TimerPreferencesUpload(
    SyncService& sync, std::function<TimerPreferences()> current, QObject* parent)
    : QObject(parent)
    , m_sync(sync)
    , m_current(std::move(current))
{ }

void TimerPreferencesUpload::send()
{
    if (m_uploading) {
        m_uploadAgain = true;
        return;
    }
    uploadNewest();
}

QCoro::Task<void> TimerPreferencesUpload::uploadNewest()
{
    QPointer<TimerPreferencesUpload> self(this);
    m_uploading = true;
    do {
        m_uploadAgain = false;
        const std::optional<QUuid> userId = m_sync.client().auth().currentUserId();
        if (!userId)
            break;
        const BackendResult<void> sent
            = co_await TimerPreferencesCalls::upsertTimerPreferences(m_sync.client(), *userId, m_current());
        if (!self)
            co_return;
        if (!sent) {
            Q_EMIT finished(sent.error().description());
            continue;
        }
        Q_EMIT finished(QString());
        // Newer values are on their way; the sync waits for them.
        if (m_uploadAgain)
            continue;
        co_await m_sync.sync();
        if (!self)
            co_return;
    } while (m_uploadAgain);
    m_uploading = false;
}
