#include "AdminModeManager.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Sync/AdminCalls.h"

#include <QPointer>

AdminModeManager::AdminModeManager(BackendClient& backend, UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_backend(backend)
    , m_defaults(defaults)
{ }

bool AdminModeManager::adminModeEnabled() const
{
    return m_defaults.boolean(ModeEnabledKey, true);
}

void AdminModeManager::setAdminModeEnabled(bool enabled)
{
    m_defaults.set(ModeEnabledKey, enabled);
}

void AdminModeManager::setActualAdmin(bool admin)
{
    if (admin == m_isActualAdmin)
        return;
    m_isActualAdmin = admin;
    Q_EMIT isActualAdminChanged(admin);
}

QCoro::Task<void> AdminModeManager::loadAdminStatus()
{
    if (m_isLoadingAdminStatus || m_hasLoadedAdminStatus)
        co_return;
    m_isLoadingAdminStatus = true;
    const quint64 generation = m_generation;
    QPointer<AdminModeManager> self(this);
    const bool admin = co_await AdminCalls::isCurrentUserAdmin(m_backend);
    // Signed out meanwhile: the answer is the old user's.
    if (!self || generation != m_generation)
        co_return;
    setActualAdmin(admin);
    m_hasLoadedAdminStatus = true;
    m_isLoadingAdminStatus = false;
}

void AdminModeManager::clearAdminStatus()
{
    ++m_generation;
    m_isLoadingAdminStatus = false;
    m_hasLoadedAdminStatus = false;
    setActualAdmin(false);
}
