#include "ResourceLauncher.h"

#include "Veyrune/Platform/Foundation/UrlOpener.h"
#include "Veyrune/Timers/State/LaunchApprovals.h"
#include "Veyrune/Timers/State/StartHooks.h"

#include <QPointer>
#include <QUrl>

ResourceLauncher::ResourceLauncher(UrlOpener& urls, AppLauncher& apps, ShortcutRunner& shortcuts,
    LaunchApprovals& approvals, QObject* parent)
    : QObject(parent)
    , m_urls(urls)
    , m_apps(apps)
    , m_shortcuts(shortcuts)
    , m_approvals(approvals)
{ }

QCoro::Task<void> ResourceLauncher::launch(LaunchResources resources, QUuid userId)
{
    QPointer<ResourceLauncher> self(this);
    if (resources.webLink) {
        const QUrl url(*resources.webLink, QUrl::StrictMode);
        if (url.isValid())
            m_urls.open(url);
    }
    const bool own = resources.belongsTo(userId);
    QList<LinkedApp> allowedApps;
    for (const LinkedApp& app : std::as_const(resources.apps)) {
        const bool allowed = co_await m_approvals.allowedApp(
            own, resources.title, userId, resources.ownerId, m_apps.target(app));
        if (!self)
            co_return;
        if (allowed)
            allowedApps.append(app);
    }
    // The one road every kind's applications open by: each placed, a pause apart.
    co_await launchLinkedApps(m_apps, allowedApps, m_pause);
    if (!self)
        co_return;
    if (resources.shortcutName) {
        const QString name = *resources.shortcutName;
        const bool allowed = co_await m_approvals.allowedShortcut(own, resources.title, userId, name);
        if (self && allowed)
            m_shortcuts.run(name);
    }
}
