#include "LaunchApprovals.h"

#include "StartHooks.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QPointer>

namespace {

const QString Tag = QStringLiteral("[LaunchApprovals]");

} // namespace

LaunchApprovals::LaunchApprovals(StartHookApproval& approval, UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_approval(approval)
    , m_defaults(defaults)
{ }

QString LaunchApprovals::appKey(const QString& entryId, const std::optional<QUuid>& sharerId)
{
    return QStringLiteral("app:%1|from:%2").arg(entryId, uuidText(sharerId.value_or(QUuid())));
}

QString LaunchApprovals::shortcutKey(const QString& name)
{
    return QStringLiteral("shortcut:") + name;
}

QCoro::Task<bool> LaunchApprovals::allowedShortcut(
    bool ownItem, QString itemTitle, QUuid userId, QString name)
{
    co_return co_await allowed(
        ownItem, itemTitle, userId, shortcutKey(name), LaunchTarget { {}, name, {}, {} });
}

QCoro::Task<bool> LaunchApprovals::allowedApp(bool ownItem, QString itemTitle, QUuid userId,
    std::optional<QUuid> sharerId, std::optional<LaunchTarget> target)
{
    if (ownItem)
        co_return true;
    if (!target) {
        Log::line(Tag, Log::Marker::Nothing,
            QStringLiteral("Not running an app of the shared item \"%1\": it is not installed here")
                .arg(itemTitle));
        co_return false;
    }
    co_return co_await allowed(false, itemTitle, userId, appKey(target->entryId, sharerId), *target);
}

QCoro::Task<bool> LaunchApprovals::allowed(
    bool ownItem, QString itemTitle, QUuid userId, QString key, LaunchTarget what)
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
        Log::line(Tag, Log::Marker::Nothing,
            QStringLiteral("Not running \"%1\" from a shared item").arg(what.name));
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
