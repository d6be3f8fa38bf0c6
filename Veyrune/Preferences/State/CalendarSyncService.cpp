#include "CalendarSyncService.h"

#include "CalendarPermissionManager.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QPointer>

// A run's frame: the settings and access it needs, its progress and its
// outcome. The export is in CalendarSyncExport.cpp, the import in
// CalendarSyncImport.cpp.

CalendarSyncService::CalendarSyncService(
    UserDefaults& defaults, CalendarPermissionManager& permissions, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_permissions(permissions)
{ }

// A run still working goes on to its end without a service to tell.
CalendarSyncService::~CalendarSyncService()
{
    cancel();
}

bool CalendarSyncService::enabled(const QString& key, bool fallback) const
{
    return m_defaults.boolean(key, fallback);
}

std::optional<CalendarSyncError> CalendarSyncService::openingCheck() const
{
    if (!enabled(EnabledKey, false))
        return CalendarSyncError { CalendarSyncError::Disabled, QStringLiteral("Calendar sync is disabled") };
    if (m_permissions.authorizationStatus() != CalendarPermissionManager::FullAccess)
        return CalendarSyncError { CalendarSyncError::NoAccess, QStringLiteral("No calendar access") };
    if (m_permissions.currentStatus() != CalendarPermissionManager::FullAccess)
        return CalendarSyncError { CalendarSyncError::StoreUnavailable,
            QStringLiteral("Event store unavailable") };
    return std::nullopt;
}

std::shared_ptr<CalendarProgress> CalendarSyncService::begin()
{
    // The worker tells of each step; the window hears of it on its own
    // thread, and only when the shown share moves.
    auto shown = std::make_shared<std::atomic<int>>(-1);
    QPointer<CalendarSyncService> self(this);
    auto progress = std::make_shared<CalendarProgress>([self, shown](const CalendarProgress& now) {
        const int total = now.total();
        const int share = total > 0 ? int(qint64(now.done()) * 100 / total) : 0;
        if (shown->exchange(share) != share)
            QMetaObject::invokeMethod(
                qApp,
                [self] {
                    if (self)
                        Q_EMIT self->progressChanged();
                },
                Qt::QueuedConnection);
    });
    m_progress = progress;
    m_syncing = true;
    Q_EMIT changed();
    return progress;
}

std::optional<std::pair<int, int>> CalendarSyncService::progress() const
{
    if (!m_syncing || !m_progress)
        return std::nullopt;
    return std::pair { m_progress->done(), m_progress->total() };
}

void CalendarSyncService::cancel()
{
    if (m_progress)
        m_progress->cancel();
}

CalendarSyncOutcome CalendarSyncService::finish(CalendarSyncOutcome outcome)
{
    m_syncing = false;
    m_progress.reset();
    if (outcome) {
        m_lastSync = Clock::now();
        m_error.reset();
    } else {
        m_error = outcome.error().description;
    }
    Q_EMIT changed();
    return outcome;
}
