#include "AppLinksState.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "DetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timers/State/LaunchApprovals.h"
#include "Veyrune/Timers/State/StartHooks.h"

#include <QPointer>

#include <algorithm>

AppLinksState::AppLinksState(DetailState& state, std::unique_ptr<ItemApps> apps, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_apps(std::move(apps))
{
    connect(&m_state, &DetailState::storeChanged, this, &AppLinksState::changed);
}

bool AppLinksState::isViewOnly()
{
    const DetailItem* current = m_state.item();
    return current && current->ownerKeepsConnections();
}

void AppLinksState::add(const QString& name, const QString& desktopFile, const QString& desktopId)
{
    if (!m_apps->canAdd())
        return;
    m_state.editRows([&](DetailItem& item) {
        m_apps->add(item, name, desktopFile, desktopId.isEmpty() ? std::nullopt : std::optional(desktopId));
        item.touch();
        if (visitDetailRules(item.kind(), [](auto rules) { return rules.appAddedMarksPending; }))
            item.markPending();
    });
}

void AppLinksState::toggleLayoutMenu(const QUuid& appId)
{
    if (!m_openLayoutMenus.remove(appId))
        m_openLayoutMenus.insert(appId);
    Q_EMIT changed();
}

void AppLinksState::closeLayoutMenu(const QUuid& appId)
{
    m_openLayoutMenus.remove(appId);
    Q_EMIT changed();
}

void AppLinksState::editApp(AppRef app, const std::function<void(AppRef&)>& change)
{
    m_state.editRows([&](DetailItem& item) {
        change(app);
        app.stamp();
        item.touch();
    });
}

void AppLinksState::setWindowLayout(AppRef app, const QString& rawValue)
{
    editApp(app, [&rawValue](AppRef& a) { a.setWindowLayout(rawValue); });
    closeLayoutMenu(app.id());
}

void AppLinksState::setTargetMonitor(AppRef app, std::optional<qint64> index)
{
    editApp(app, [&index](AppRef& a) { a.setTargetMonitorIndex(index); });
}

QCoro::Task<bool> AppLinksState::remove(QUuid appId)
{
    const auto isLinked = [this, appId] {
        const QList<AppRef> apps = m_apps->apps();
        return std::any_of(
            apps.begin(), apps.end(), [appId](const AppRef& app) { return app.id() == appId; });
    };
    QPointer<AppLinksState> self(this);
    for (const AppRef& app : m_apps->apps()) {
        if (app.id() != appId)
            continue;
        if (removeReference) {
            co_await removeReference(*app.model());
        } else {
            m_state.store([&] { m_state.context().remove(app.model()); });
        }
        break;
    }
    if (!self)
        co_return false;
    m_openLayoutMenus.remove(appId);
    Q_EMIT changed();
    if (isLinked()) {
        Q_EMIT failed(QStringLiteral("The app could not be removed."));
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> AppLinksState::openAll(LaunchApprovals& approvals)
{
    QPointer<AppLinksState> self(this);
    QList<LinkedApp> launch;
    for (const AppRef& app : m_apps->apps()) {
        const LinkedApp linked { app.id(), app.appName(), app.appPath(), app.bundleIdentifier(),
            WindowLayout::of(app) };
        const bool allowed = co_await m_state.mayLaunchApp(approvals, linked);
        if (!self)
            co_return;
        if (allowed)
            launch.append(linked);
    }
    co_await launchLinkedApps(m_state.env().appLauncher, launch, LaunchPause);
}

QStringList AppLinksState::displayOptions(int screenCount, int mainScreenIndex)
{
    QStringList options { QStringLiteral("Primary Display") };
    for (int i = 0; i < screenCount; ++i)
        options.append(QStringLiteral("Monitor %1").arg(i + 1)
            + (i == mainScreenIndex ? QStringLiteral(" (Primary)") : QString()));
    return options;
}
