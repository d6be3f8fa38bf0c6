#pragma once

#include "LaunchTarget.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUuid>

#include <optional>

class StartHookApproval;
class UserDefaults;

// Which applications and shortcuts of items someone else shares the local
// user has allowed to run on this computer. Each is asked once; the answer is
// kept per user in the settings, for the timer's start hooks and for
// launching an item's resources alike. An application is allowed as the
// installed entry that runs, for the one sharer whose item asked: another
// sharer's item naming the same entry asks again.
class LaunchApprovals : public QObject
{
    Q_OBJECT

public:
    static inline const QString SettingsKey = QStringLiteral("preferences.confirmedStartHooks");

    LaunchApprovals(StartHookApproval& approval, UserDefaults& defaults, QObject* parent = nullptr);

    static QString appKey(const QString& entryId, const std::optional<QUuid>& sharerId);
    static QString shortcutKey(const QString& name);

    // Always for the user's own item; otherwise once the user has allowed
    // the shortcut `name` (asked now when it was not yet).
    QCoro::Task<bool> allowedShortcut(bool ownItem, QString itemTitle, QUuid userId, QString name);
    // Always for the user's own item; never for a shared one whose app is
    // not installed here (`target` none); otherwise once the user has allowed
    // the entry that runs for this sharer.
    QCoro::Task<bool> allowedApp(bool ownItem, QString itemTitle, QUuid userId, std::optional<QUuid> sharerId,
        std::optional<LaunchTarget> target);

private:
    QCoro::Task<bool> allowed(bool ownItem, QString itemTitle, QUuid userId, QString key, LaunchTarget what);
    bool isApproved(const QUuid& userId, const QString& key) const;
    void approve(const QUuid& userId, const QString& key);

    StartHookApproval& m_approval;
    UserDefaults& m_defaults;
};
