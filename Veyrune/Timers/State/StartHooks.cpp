#include "StartHooks.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoro/QCoroTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

namespace {

const QString Tag = QStringLiteral("[TimerManager]");

} // namespace

ProcessShortcutRunner::ProcessShortcutRunner(QString program)
    : m_program(std::move(program))
{ }

bool ProcessShortcutRunner::run(const QString& name)
{
    if (!QFileInfo(m_program).isExecutable()) {
        Log::line(Tag, Log::Marker::Failed,
            QStringLiteral("Shortcut \"%1\" not run: %2 is not installed").arg(name, m_program));
        return false;
    }
    if (!QProcess::startDetached(m_program, { QStringLiteral("run"), name })) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Shortcut \"%1\" could not be started").arg(name));
        return false;
    }
    return true;
}

QCoro::Task<void> launchLinkedApps(
    AppLauncher& launcher, QList<LinkedApp> apps, std::chrono::milliseconds pause)
{
    for (qsizetype i = 0; i < apps.size(); ++i) {
        // The pause lets an opened application settle before the next one
        // starts; after one that did not open there is nothing to wait for.
        const bool opened = co_await launcher.launch(apps.at(i));
        if (opened && i + 1 < apps.size())
            co_await QCoro::sleepFor(pause);
    }
}

StartHooks::StartHooks(AppLauncher& launcher, ShortcutRunner& shortcuts, StartHookApproval& approval,
    UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_launcher(launcher)
    , m_shortcuts(shortcuts)
    , m_approvals(new LaunchApprovals(approval, defaults, this))
{ }

bool StartHooks::launchesApps(const TimedItem& item)
{
    return item.hasTimeBasedTarget() && !item.apps.isEmpty();
}

bool StartHooks::runsShortcut(const TimedItem& item)
{
    return item.hasTimeBasedTarget() && item.shortcutEnabled && item.shortcutName
        && !item.shortcutName->isEmpty();
}

QCoro::Task<void> StartHooks::run(TimedItem item, QUuid userId)
{
    QPointer<StartHooks> self(this);
    if (launchesApps(item)) {
        QList<LinkedApp> apps;
        for (const LinkedApp& app : std::as_const(item.apps)) {
            const bool ok = co_await m_approvals->allowedApp(
                item.belongsTo(userId), item.title, userId, item.ownerId, m_launcher.target(app));
            if (!self)
                co_return;
            if (ok)
                apps.append(app);
        }
        co_await launchLinkedApps(m_launcher, apps, m_pause);
        if (!self)
            co_return;
    }
    if (runsShortcut(item)) {
        const QString name = *item.shortcutName;
        const bool ok
            = co_await m_approvals->allowedShortcut(item.belongsTo(userId), item.title, userId, name);
        if (self && ok)
            m_shortcuts.run(name);
    }
}
