#include "Veyrune/Timeline/State/TimelineSettingsManager.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTimer>

#include <utility>

TimelineSettingsManager::TimelineSettingsManager(
    ModelContext& context, UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_mirror(context, defaults)
{
    connect(&defaults, &UserDefaults::changed, this, &TimelineSettingsManager::defaultsChanged);
}

void TimelineSettingsManager::configure(const QUuid& userId)
{
    m_userId = userId;
    m_firstSyncDone = false;
    m_writing = true;
    m_mirror.storeToDefaults(userId);
    m_writing = false;
    (void)m_mirror.defaultsToStore(userId, m_firstSyncDone);
}

// A user without a record gets one at their first change of a panel key from
// now on: one made here would only wait, pending, for the next sync.
void TimelineSettingsManager::firstSyncDone()
{
    m_firstSyncDone = true;
}

// Whoever writes the keys (a pull writes all eight, one by one) has finished
// by the next turn of the event loop: comparing earlier would take the keys
// not yet written back into the record.
void TimelineSettingsManager::defaultsChanged(const QString& key)
{
    if (m_writing || !m_userId || !key.startsWith(u"timeline.") || std::exchange(m_passScheduled, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_passScheduled = false;
        if (m_userId)
            (void)m_mirror.defaultsToStore(*m_userId, m_firstSyncDone);
    });
}
