#include "ProgramTimer.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Timers/State/AppRefLayouts.h"

ProgramTimer::ProgramTimer(Services services)
    : m_approval(services.prompter)
    , m_hooks(m_launcher, m_shortcuts, m_approval, services.defaults)
    , m_windows(services.theme, services.defaults, services.center)
    , m_manager(TimerManager::Services { services.context, services.syncBlocks, services.defaults,
          services.center, services.dispatcher, m_hooks,
          [&auth = services.backend.auth()] { return auth.currentUserId(); } })
{
    m_manager.setBreakPresenter(&m_windows);
    m_launcher.setLayoutLookup(
        [&context = services.context](const QUuid& id) { return AppRefLayouts::find(context, id); });
}
