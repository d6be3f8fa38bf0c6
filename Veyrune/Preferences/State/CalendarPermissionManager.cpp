#include "CalendarPermissionManager.h"

#include "Veyrune/Platform/Calendar/VdirCalendarStore.h"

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
    const int status = currentStatus();
    if (status != m_status) {
        m_status = status;
        Q_EMIT statusChanged();
    }
    return granted;
}
