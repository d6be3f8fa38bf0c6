#include "LaunchApprovals.h"

#include "StartHooks.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QPointer>

LaunchApprovals::LaunchApprovals(StartHookApproval& approval, UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_approval(approval)
    , m_defaults(defaults)
{ }

QString LaunchApprovals::appKey(const QString& path)
{
    return QStringLiteral("app:") + path;
}

QString LaunchApprovals::shortcutKey(const QString& name)
{
    return QStringLiteral("shortcut:") + name;
}

QCoro::Task<bool> LaunchApprovals::allowed(
    bool ownItem, QString itemTitle, QUuid userId, QString key, QString what)
{
    if (ownItem || isApproved(userId, key))
        co_return true;
    QPointer<LaunchApprovals> self(this);
    const bool confirmed = co_await m_approval.confirm(itemTitle, what);
    if (!self)
        co_return false;
    if (confirmed)
        approve(userId, key);
    else
        Log::line(QStringLiteral("[LaunchApprovals]"), Log::Marker::Nothing,
            QStringLiteral("Not running \"%1\" from a shared item").arg(what));
    co_return confirmed;
}

bool LaunchApprovals::isApproved(const QUuid& userId, const QString& key) const
{
    const QVariantMap byUser = m_defaults.dictionary(SettingsKey).value_or(QVariantMap());
    return byUser.value(uuidText(userId)).toStringList().contains(key);
}

void LaunchApprovals::approve(const QUuid& userId, const QString& key)
{
    QVariantMap byUser = m_defaults.dictionary(SettingsKey).value_or(QVariantMap());
    QVariantList keys = byUser.value(uuidText(userId)).toList();
    if (keys.contains(key))
        return;
    keys.append(key);
    byUser.insert(uuidText(userId), keys);
    m_defaults.set(SettingsKey, byUser);
}
