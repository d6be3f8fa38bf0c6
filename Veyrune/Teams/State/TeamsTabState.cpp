#include "TeamsTabState.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QPointer>

TeamsTabState::TeamsTabState(std::shared_ptr<TeamAdmin> admin, QObject* parent)
    : QObject(parent)
    , m_admin(std::move(admin))
{ }

TeamsTabState::Content TeamsTabState::content() const
{
    if (m_loading)
        return Content::loading;
    return m_teams.isEmpty() ? Content::empty : Content::list;
}

QCoro::Task<void> TeamsTabState::loadTeams()
{
    QPointer<TeamsTabState> self(this);
    m_loading = true;
    Q_EMIT changed();
    const BackendResult<QList<TeamWithMembers>> loaded = co_await TeamLoading::loadAll(m_admin);
    if (!loaded)
        Log::line(u"[TeamsPreferencesView]", {},
            QStringLiteral("Error loading teams: ") + loaded.error().description());
    if (!self)
        co_return;
    if (loaded)
        self->m_teams = *loaded;
    self->m_loading = false;
    Q_EMIT self->changed();
}
