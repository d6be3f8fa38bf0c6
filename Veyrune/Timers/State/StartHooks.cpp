#include "StartHooks.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QCoro/QCoroTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

namespace {

const QString Tag = QStringLiteral("[TimerManager]");

QString appKey(const LinkedApp& app)
{
    return QStringLiteral("app:") + app.path;
}

QString shortcutKey(const QString& name)
{
    return QStringLiteral("shortcut:") + name;
}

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
        if (i > 0)
            co_await QCoro::sleepFor(pause);
        co_await launcher.launch(apps.at(i));
    }
}

StartHooks::StartHooks(AppLauncher& launcher, ShortcutRunner& shortcuts, StartHookApproval& approval,
    UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_launcher(launcher)
    , m_shortcuts(shortcuts)
    , m_approval(approval)
    , m_defaults(defaults)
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
            const bool ok = co_await allowed(item, userId, appKey(app), app.name);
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
        const bool ok = co_await allowed(item, userId, shortcutKey(name), name);
        if (self && ok)
            m_shortcuts.run(name);
    }
}

QCoro::Task<bool> StartHooks::allowed(const TimedItem& item, QUuid userId, QString key, QString what)
{
    if (item.belongsTo(userId) || isApproved(userId, key))
        co_return true;
    QPointer<StartHooks> self(this);
    const bool confirmed = co_await m_approval.confirm(item.title, what);
    if (!self)
        co_return false;
    if (confirmed)
        approve(userId, key);
    else
        Log::line(
            Tag, Log::Marker::Nothing, QStringLiteral("Not running \"%1\" from a shared item").arg(what));
    co_return confirmed;
}

bool StartHooks::isApproved(const QUuid& userId, const QString& key) const
{
    const QVariantMap byUser = m_defaults.dictionary(ApprovalsKey).value_or(QVariantMap());
    return byUser.value(uuidText(userId)).toStringList().contains(key);
}

void StartHooks::approve(const QUuid& userId, const QString& key)
{
    QVariantMap byUser = m_defaults.dictionary(ApprovalsKey).value_or(QVariantMap());
    QVariantList keys = byUser.value(uuidText(userId)).toList();
    if (keys.contains(key))
        return;
    keys.append(key);
    byUser.insert(uuidText(userId), keys);
    m_defaults.set(ApprovalsKey, byUser);
}
