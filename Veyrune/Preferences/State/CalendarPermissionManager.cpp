#include "CalendarPermissionManager.h"

#include "Veyrune/Platform/Calendar/VdirCalendarStore.h"
#include "Veyrune/Platform/Foundation/Log.h"

CalendarPermissionManager::CalendarPermissionManager(std::unique_ptr<CalendarStore> store, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_status(currentStatus())
{ }

CalendarPermissionManager::~CalendarPermissionManager() = default;

CalendarPermissionManager& CalendarPermissionManager::shared()
{
    static CalendarPermissionManager manager(
        std::make_unique<VdirCalendarStore>(VdirCalendarStore::standardRoot()));
    return manager;
}

int CalendarPermissionManager::currentStatus() const
{
    return m_store->hasAccess() ? FullAccess : NotDetermined;
}

bool CalendarPermissionManager::requestAccess()
{
    const bool granted = m_store->requestAccess();
    // Nobody refuses here: a folder that cannot be made or written is the failure.
    if (!granted)
        Log::write(
            QStringLiteral("Failed to request calendar access: the folder %1 cannot be created or written")
                .arg(m_store->location()));
    const int status = currentStatus();
    if (status != m_status) {
        m_status = status;
        Q_EMIT statusChanged();
    }
    return granted;
}
